// The parts window's controls: where each stands and what it says.
#pragma once

#include <windows.h>

namespace partswindow {

// The client area's size, which follows the grid's (its scroll bar is the system's width).
SIZE PartsClientSize();

void CreatePartsControls(HWND partsWindow);

}  // namespace partswindow
