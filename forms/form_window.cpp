// The main window's procedure and the group boxes' additions: commands become click events,
// group boxes paint on the button face.
#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/form.h"

namespace forms {
namespace {

// Property under which each subclassed group box keeps the window procedure it had before
// GroupBoxProc replaced it.
constexpr const char* kBaseProcProperty = "Vorlin_BaseProc";

// lParam of WM_COMMAND is the sending control's window. Only a click notification from a control
// that is a Button raises a Click event, named after that control, on the form owning it. Other
// notification codes, other kinds of control and windows that map to no Control are ignored.
void OnCommand(WPARAM wParam, LPARAM lParam) {
    Control* source = Control::FromWindow(reinterpret_cast<HWND>(lParam));
    if (source == nullptr || HIWORD(wParam) != BN_CLICKED || dynamic_cast<Button*>(source) == nullptr) return;
    source->OwnerForm().RaiseEvent(source->Name(), EventKind::Click);
}

// Group box captions: black text on the button face.
bool AnswerGroupBoxColor(WPARAM wParam, LPARAM lParam, LRESULT& brush) {
    // For both colour messages wParam is the control's device context and lParam its window. A
    // control that is not a GroupBox gets false, so the caller falls back to default handling.
    if (dynamic_cast<GroupBox*>(Control::FromWindow(reinterpret_cast<HWND>(lParam))) == nullptr) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // A system colour brush belongs to the system, so the returned brush is never deleted.
    brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

LRESULT OnGroupBoxErase(HWND box, WPARAM wParam) {
    RECT client;
    GetClientRect(box, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
    // Nonzero tells Windows the background is already erased, so the base procedure does not paint
    // its own.
    return 1;
}

LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read again on every message; it is the value SubclassGroupBox stored.
    auto base = reinterpret_cast<WNDPROC>(GetPropA(box, kBaseProcProperty));
    LRESULT brush = 0;
    switch (message) {
    case WM_ERASEBKGND: return OnGroupBoxErase(box, wParam);
    // Controls whose parent is the group box send their notifications to the box rather than to
    // the form, so their clicks are raised here too. The message still goes on to the base
    // procedure.
    case WM_COMMAND: OnCommand(wParam, lParam); break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (AnswerGroupBoxColor(wParam, lParam, brush)) return brush;
        break;
    default: break;
    }
    return CallWindowProcA(base, box, message, wParam, lParam);
}

}  // namespace

void SubclassGroupBox(HWND groupBox) {
    if (groupBox == nullptr) return;
    // The previous procedure is kept so that GroupBoxProc can pass on every message it does not
    // answer itself.
    const LONG_PTR previous = SetWindowLongPtrA(groupBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupBoxProc));
    SetPropA(groupBox, kBaseProcProperty, reinterpret_cast<HANDLE>(previous));
}

namespace {

// The description's own handler sees the message first.
bool AnsweredByDescription(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    Form* form = Form::FromWindow(window);
    // Applies only to the form's own window, and only when the description supplies a handler. A
    // true return ends processing with the handler's result.
    if (form == nullptr || form->Window() != window || form->Description().messages == nullptr) return false;
    return form->Description().messages(*form, message, wParam, lParam, result);
}

}  // namespace

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT brush = 0;
    if (AnsweredByDescription(window, message, wParam, lParam, brush)) return brush;
    switch (message) {
    case WM_COMMAND: OnCommand(wParam, lParam); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (AnswerGroupBoxColor(wParam, lParam, brush)) return brush;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_DESTROY:
        // The form hears of the destruction before 0 is returned; a window that maps to no form is
        // just acknowledged.
        if (Form* form = Form::FromWindow(window)) form->OnWindowDestroyed();
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace forms
