// Window procedures of the runtime's own control classes, and the group box's additions.
#include "forms/control_classes.h"

#include "forms/control_kinds.h"
#include "forms/form.h"
#include "forms/window_class.h"

namespace forms {
namespace {

// Labels and picture boxes paint themselves whole at every WM_PAINT.
template <typename Kind>
LRESULT OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (auto* control = dynamic_cast<Kind*>(Control::FromWindow(window))) control->Paint(dc);
    EndPaint(window, &paint);
    return 0;
}

// Labels and picture boxes have no border, so there is no frame to draw: the default handling
// would only fetch and release a window DC for each of them when the window first appears.
LRESULT OnNonClientPaint(HWND window, WPARAM wParam, LPARAM lParam) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const bool noFrame = outer.right - outer.left == client.right && outer.bottom - outer.top == client.bottom;
    return noFrame ? 0 : DefWindowProcA(window, WM_NCPAINT, wParam, lParam);
}

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return OnPaint<Label>(window);
    case WM_NCPAINT: return OnNonClientPaint(window, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool OnPictureSetCursor(HWND window, LPARAM lParam) {
    auto* picture = dynamic_cast<PictureBox*>(Control::FromWindow(window));
    if (picture == nullptr || picture->Cursor() == nullptr || LOWORD(lParam) != HTCLIENT) return false;
    SetCursor(picture->Cursor());
    return true;
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return OnPaint<PictureBox>(window);
    case WM_NCPAINT: return OnNonClientPaint(window, wParam, lParam);
    case WM_SETCURSOR:
        if (OnPictureSetCursor(window, lParam)) return TRUE;
        return DefWindowProcA(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void OnTimerTick(HWND window, WPARAM timerId) {
    Control* timer = Control::FromWindow(window);
    if (timer == nullptr || timerId != kTimerIdentifier) return;
    timer->OwnerForm().RaiseEvent(timer->Name(), EventKind::Tick);
}

LRESULT CALLBACK TimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER: OnTimerTick(window, wParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterControlClasses() {
    HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    RegisterWindowClassOnce(kLabelClass, LabelProc, hollow);
    RegisterWindowClassOnce(kPictureClass, PictureProc, hollow);
    RegisterWindowClassOnce(kTimerClass, TimerProc, nullptr);
    RegisterWindowClassOnce(kFormClass, FormProc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

}  // namespace forms
