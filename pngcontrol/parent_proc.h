// The procedure installed on the parents of controls: colour and notification answers for the
// module's control kinds, everything else to the parent's own procedure.
#pragma once

#include <windows.h>

namespace pngcontrol {

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pngcontrol
