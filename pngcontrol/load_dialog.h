// The loading-dialog window class: windows that carry a GDI+ image, the memory block beneath it and
// perhaps a worker thread (properties Kelvo_Image, Kelvo_Stream, Kelvo_Thread, set by whoever
// creates one), released when the window is destroyed; KelvoHitMove 1 lets the user drag it by its body.
#pragma once

#include <windows.h>

namespace pngcontrol {

inline constexpr char kLoadDialogClassName[] = "KelvoLoadDialog";

// Registers the class for this program's module; a second registration is refused and ignored.
void RegisterLoadDialogClass();

LRESULT CALLBACK LoadDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pngcontrol
