/*
 * Base behaviour of a form control. It creates the child window from its description and ties that
 * window to the Control through a window property, which FromWindow reads back. It reads and
 * writes the position, size, visibility, disabled state and tag by setting number, with position
 * given in the parent's client coordinates.
 */
#include "forms/control.h"

#include "core/gdi_handles.h"
#include "forms/settings.h"

namespace forms {
namespace {

constexpr const char* kControlProperty = "Vorlin_Control";

}  // namespace

COLORREF ResolveColor(COLORREF color) {
    // kDefaultColor stands for the system's button-face color, read at each call.
    return color == kDefaultColor ? GetSysColor(COLOR_BTNFACE) : color;
}

Control* Control::FromWindow(HWND window) {
    return static_cast<Control*>(GetPropA(window, kControlProperty));
}

HWND Control::CreateChildWindow(HWND parent, const char* className, DWORD style, DWORD exStyle,
                                int identifier, int height) {
    const DWORD visible = ShownAtStart() ? WS_VISIBLE : 0;
    // The identifier travels in the HMENU argument as the child's ID; a missing text becomes
    // empty, and the height comes from the caller rather than the description.
    window_ = CreateWindowExA(exStyle, className, desc_.text ? desc_.text : "",
                              WS_CHILD | WS_CLIPSIBLINGS | visible | style, desc_.left, desc_.top, desc_.width, height,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(identifier)),
                              GetModuleHandleA(nullptr), nullptr);
    // The property is set only after creation succeeds, so FromWindow returns null for messages
    // that arrive during CreateWindowExA.
    if (window_ != nullptr) SetPropA(window_, kControlProperty, this);
    return window_;
}

void Control::UseFont(HFONT font) {
    if (window_ != nullptr) SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void Control::FillBackground(HDC dc) const {
    RECT client;
    GetClientRect(window_, &client);
    // The brush is owned by `background` and freed when FillRect is done and the function returns.
    vorlin::OwnedBrush background(CreateSolidBrush(ResolveColor(desc_.extras.backColor)));
    FillRect(dc, &client, background.Get());
}

void Control::SetNumber(int setting, long long value) {
    if (window_ == nullptr) return;
    RECT rect;
    GetWindowRect(window_, &rect);
    POINT corner = {rect.left, rect.top};
    // GetWindowRect gives screen coordinates; the corner is converted to the parent's client
    // coordinates, which SetWindowPos expects for a child window.
    ScreenToClient(GetParent(window_), &corner);
    int left = corner.x, top = corner.y;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    switch (setting) {
    case setting::Left: left = static_cast<int>(value); break;
    case setting::Top: top = static_cast<int>(value); break;
    case setting::Width: width = static_cast<int>(value); break;
    case setting::Height: height = static_cast<int>(value); break;
    // Visible and Disabled return before SetWindowPos, so they never move the window; any nonzero
    // Disabled value disables it.
    case setting::Visible: ShowWindow(window_, value ? SW_SHOW : SW_HIDE); return;
    case setting::Disabled: EnableWindow(window_, value ? FALSE : TRUE); return;
    default: return;
    }
    // Only the chosen value changes; the other three are passed back as they were read.
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

long long Control::GetNumber(int setting) const {
    if (window_ == nullptr) return 0;
    RECT rect;
    GetWindowRect(window_, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(GetParent(window_), &corner);
    switch (setting) {
    case setting::Left: return corner.x;
    case setting::Top: return corner.y;
    case setting::Width: return rect.right - rect.left;
    case setting::Height: return rect.bottom - rect.top;
    case setting::Visible: return IsWindowVisible(window_) ? 1 : 0;
    // Disabled is the inverse of enabled: 1 when the window is disabled.
    case setting::Disabled: return IsWindowEnabled(window_) ? 0 : 1;
    default: return 0;
    }
}

void Control::SetText(int setting, const std::string& text) {
    // Only Tag is stored; other text settings are ignored and read back as empty.
    if (setting == setting::Tag) tag_ = text;
}

std::string Control::GetText(int setting) const {
    return setting == setting::Tag ? tag_ : std::string();
}

}  // namespace forms
