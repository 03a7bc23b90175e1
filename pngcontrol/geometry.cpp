/*
 * Moves or resizes a control with SetWindowPos, filling each omitted value from its current window
 * rectangle.
 */
#include "pngcontrol/geometry.h"

#include "pngcontrol/window_helpers.h"

namespace pngcontrol {

void MoveControl(HWND control, std::optional<int> x, std::optional<int> y, std::optional<int> width,
                 std::optional<int> height, bool noRedraw) {
    RECT rect{};
    GetWindowRect(control, &rect);
    UINT flags = SWP_NOZORDER;
    if (noRedraw) flags |= SWP_NOREDRAW;
    if (!x && !y) flags |= SWP_NOMOVE;
    if (!width && !height) flags |= SWP_NOSIZE;

    // GetWindowRect gives screen coordinates; the corner is turned into the parent's client
    // coordinates so an omitted x or y keeps its place.
    POINT corner{rect.left, rect.top};
    if (HWND parent = ParentOf(control)) ScreenToClient(parent, &corner);
    SetWindowPos(control, nullptr, x.value_or(corner.x), y.value_or(corner.y), width.value_or(rect.right - rect.left),
                 height.value_or(rect.bottom - rect.top), flags);
}

}  // namespace pngcontrol
