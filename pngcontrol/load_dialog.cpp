/*
 * Registers the loading-dialog class and supplies its window procedure, which handles only
 * destruction and left-button presses and passes those and every other message on to
 * DefWindowProcA. Destruction frees whichever of the thread, image and block properties were set.
 * Dragging depends on the KelvoHitMove property.
 */
#include "pngcontrol/load_dialog.h"

#include "pngcontrol/gdiplus.h"
#include "pngcontrol/properties.h"

namespace pngcontrol {
namespace {

// The thread goes before the image it may be using, and the image before the block it reads from.
LRESULT OnDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HANDLE thread = GetPropHandle<HANDLE>(window, prop::kThread)) {
        // Stopped at once rather than waited on, then its handle is closed.
        TerminateThread(thread, 0);
        CloseHandle(thread);
    }
    if (auto* image = GetPropHandle<gdiplus::GpImage*>(window, prop::kImage)) gdiplus::GdipDisposeImage(image);
    if (HGLOBAL block = GetPropHandle<HGLOBAL>(window, prop::kStream)) GlobalFree(block);
    return DefWindowProcA(window, WM_DESTROY, wParam, lParam);
}

// A press anywhere drags the window as if its caption had been pressed.
LRESULT OnLeftButtonDown(HWND window, WPARAM wParam, LPARAM lParam) {
    // The default handling runs first, and its result is returned whatever follows.
    const LRESULT result = DefWindowProcA(window, WM_LBUTTONDOWN, wParam, lParam);
    if (GetPropValue(window, prop::kHitMove) == 1) {
        // Capture is released so the move that WM_NCLBUTTONDOWN with HTCAPTION starts can take the
        // mouse.
        ReleaseCapture();
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
    return result;
}

}  // namespace

void RegisterLoadDialogClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = LoadDialogProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index plus one is the form a class background brush takes.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kLoadDialogClassName;
    RegisterClassExA(&windowClass);
}

LRESULT CALLBACK LoadDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: return OnDestroy(window, wParam, lParam);
        case WM_LBUTTONDOWN: return OnLeftButtonDown(window, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace pngcontrol
