// Moving and resizing a control while keeping whatever the caller leaves out.
#pragma once

#include <windows.h>

#include <optional>

namespace pngcontrol {

// x and y are in the parent's client coordinates (screen coordinates without a parent). Whether a
// value was given decides, not its value: a given x of 0 moves the control to the left edge.
void MoveControl(HWND control, std::optional<int> x, std::optional<int> y, std::optional<int> width,
                 std::optional<int> height, bool noRedraw);

}  // namespace pngcontrol
