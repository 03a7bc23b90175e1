// Tooltips of the module's controls, all served by one shared tooltip window.
#pragma once

#include <windows.h>

namespace pngcontrol {

// Registers the control with the shared tooltip window the first time (centred under the control
// when showAtPointer is false); afterwards only replaces the text. An empty text shows none.
void SetControlToolTip(HWND control, const char* text, bool showAtPointer);

// The shared tooltip window, nullptr until the first tooltip is set. It lives until the process ends.
HWND SharedToolTipWindow();

}  // namespace pngcontrol
