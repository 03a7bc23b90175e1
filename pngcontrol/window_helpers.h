// Subclassing and style changes, guarded so that repeating them has no further effect.
#pragma once

#include <windows.h>

namespace pngcontrol {

// Replaces the window's procedure unless PngControl_WndProc shows it was done already; the replaced
// procedure is kept in that property for CallPrevious. Returns true when it subclassed now.
bool SubclassOnce(HWND window, WNDPROC procedure);

// Hands a message to the procedure that SubclassOnce replaced.
LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// new = (old & ~clear) | set on the style (or extended style). Writes nothing and returns 0 when
// nothing would change; otherwise writes, refreshes the frame when refreshFlags is nonzero, and returns 1.
int ModifyStyle(HWND window, DWORD clear, DWORD set, UINT refreshFlags);
int ModifyExStyle(HWND window, DWORD clear, DWORD set, UINT refreshFlags);

// The window's parent, or nullptr for a top-level window. GetParent alone would hand back the
// owner of an owned top-level window, whose coordinates and painting are not the control's.
HWND ParentOf(HWND window);

}  // namespace pngcontrol
