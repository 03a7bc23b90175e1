#include "pngcontrol/parent_proc.h"

#include <commctrl.h>

#include "pngcontrol/paint.h"
#include "pngcontrol/properties.h"
#include "pngcontrol/window_helpers.h"

namespace pngcontrol {
namespace {

// A state-image control asking for custom drawing gets its state image at once.
LRESULT OnNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && KindOf(header->hwndFrom) == kStateImageControl && header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        PaintStateImage(header->hwndFrom, nullptr);
    }
    return CallPrevious(window, WM_NOTIFY, wParam, lParam);
}

// A text control's transparent background must be redrawn whenever its text moves or changes.
LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    const WORD code = HIWORD(wParam);
    if (KindOf(control) == kTextControl && (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE)) {
        InvalidateRect(control, nullptr, TRUE);
    }
    return CallPrevious(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnControlColor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    const int kind = KindOf(control);
    if (kind == kPlainWindow) return CallPrevious(window, message, wParam, lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (kind == kTextControl) SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, prop::kTextColor)));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

}  // namespace

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: return OnNotify(window, wParam, lParam);
        case WM_COMMAND: return OnCommand(window, wParam, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: return OnControlColor(window, message, wParam, lParam);
        // WM_CTLCOLORSCROLLBAR is left to the parent: a scroll bar needs a real brush.
        default: return CallPrevious(window, message, wParam, lParam);
    }
}

}  // namespace pngcontrol
