/*
 * Helpers shared by the module's window procedures. SubclassOnce stores the replaced procedure in
 * PngControl_WndProc, and CallPrevious reads that property to forward messages, using
 * DefWindowProcA when nothing is stored. ModifyStyle and ModifyExStyle share one read-modify-write
 * helper.
 */
#include "pngcontrol/window_helpers.h"

#include "pngcontrol/properties.h"

namespace pngcontrol {
namespace {

int ModifyLong(HWND window, int index, DWORD clear, DWORD set, UINT refreshFlags) {
    // Styles fit in a DWORD, so only the low 32 bits of the long are used.
    const DWORD old = static_cast<DWORD>(GetWindowLongPtrA(window, index));
    const DWORD changed = (old & ~clear) | set;
    // Example: old 0x30, clear 0x10, set 0x20 gives 0x20 | 0x20 = 0x20... no: (0x30 & ~0x10) |
    // 0x20 = 0x20, unequal to 0x30, so it is written; set 0x30 alone would equal old and return 0.
    if (changed == old) return 0;
    SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(changed));
    if (refreshFlags != 0) {
        // Moving, sizing, z-order and activation are all suppressed, so only refreshFlags such as
        // SWP_FRAMECHANGED take effect.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | refreshFlags);
    }
    return 1;
}

}  // namespace

bool SubclassOnce(HWND window, WNDPROC procedure) {
    // A nonzero property means this window is already subclassed. Subclassing again would store
    // this module's procedure as the previous one, and CallPrevious would then call itself.
    if (GetPropValue(window, prop::kWndProc) != 0) return false;
    const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetPropValue(window, prop::kWndProc, previous);
    return true;
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = GetPropHandle<WNDPROC>(window, prop::kWndProc);
    if (!previous) return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

int ModifyStyle(HWND window, DWORD clear, DWORD set, UINT refreshFlags) {
    return ModifyLong(window, GWL_STYLE, clear, set, refreshFlags);
}

int ModifyExStyle(HWND window, DWORD clear, DWORD set, UINT refreshFlags) {
    return ModifyLong(window, GWL_EXSTYLE, clear, set, refreshFlags);
}

HWND ParentOf(HWND window) {
    // Without WS_CHILD, GetParent could return an owner window.
    if (!(GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)) return nullptr;
    return GetParent(window);
}

}  // namespace pngcontrol
