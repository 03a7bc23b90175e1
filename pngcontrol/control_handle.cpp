/*
 * Implements the control handle. Each operation forwards to a helper for the attached window, so
 * the object holds only the window and any number of handles may share one. Attach must succeed
 * before the other operations mean anything. AttachPicture and CreatePicture build on it to mark,
 * retitle and subclass a picture control, and the two image setters differ only in who owns the
 * image.
 */
#include "pngcontrol/control_handle.h"

#include "pngcontrol/back_image.h"
#include "pngcontrol/decode.h"
#include "pngcontrol/geometry.h"
#include "pngcontrol/paint.h"
#include "pngcontrol/parent_proc.h"
#include "pngcontrol/properties.h"
#include "pngcontrol/tooltip.h"
#include "pngcontrol/window_helpers.h"

namespace pngcontrol {
namespace {

// Window text given to every picture control, both when it is created and when an existing window
// is attached.
constexpr char kPictureText[] = "Kelvo真彩控件.图片框";

}  // namespace

void ControlHandle::Destroy() {}

std::unique_ptr<ControlHandle> ControlHandle::Copy() const {
    auto copy = std::make_unique<ControlHandle>();
    // Only the window is shared; the control's state is in its properties, so nothing else needs
    // copying.
    copy->window_ = window_;
    return copy;
}

int ControlHandle::Attach(HWND window) {
    if (!IsWindow(window)) return 0;
    HWND parent = ParentOf(window);
    // A parent that is itself one of our controls keeps its own procedure.
    if (parent && KindOf(parent) == kPlainWindow) SubclassOnce(parent, ParentProc);
    // Siblings overlap freely and the window paints after what lies beneath it.
    ModifyStyle(window, WS_CLIPSIBLINGS, 0, 0);
    ModifyExStyle(window, 0, WS_EX_TRANSPARENT, 0);
    // The parent paints beneath its children: their paint copies what it drew.
    if (parent) ModifyStyle(parent, WS_CLIPCHILDREN, 0, 0);
    window_ = window;
    return 1;
}

HWND ControlHandle::GetWindow() const { return window_; }

BOOL ControlHandle::SetProperty(const char* name, INT_PTR value) { return SetPropValue(window_, name, value); }

INT_PTR ControlHandle::GetProperty(const char* name) const { return GetPropValue(window_, name); }

LRESULT ControlHandle::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(window_, message, wParam, lParam);
}

void ControlHandle::SetToolTip(const char* text, bool showAtPointer) { SetControlToolTip(window_, text, showAtPointer); }

void ControlHandle::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                         std::optional<int> height, bool noRedraw) {
    MoveControl(window_, x, y, width, height, noRedraw);
}

HWND ControlHandle::GetHandle() const { return window_; }

bool ControlHandle::IsValid() const { return IsWindow(window_) == 1; }

// FALSE: the background is not erased first.
void ControlHandle::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

LRESULT ControlHandle::Forward(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(window_, message, wParam, lParam);
}

HWND ControlHandle::CreatePicture(HWND parent, int x, int y, int width, int height) {
    // SS_NOTIFY lets the static control report clicks to its parent. A failed creation gives a
    // null window, which Attach rejects, and that null is returned.
    HWND window = CreateWindowExA(WS_EX_TRANSPARENT, "Static", kPictureText, WS_CHILD | WS_VISIBLE | SS_NOTIFY, x,
                                  y, width, height, parent, nullptr, nullptr, nullptr);
    AttachPicture(window);
    return window;
}

void ControlHandle::AttachPicture(HWND window, gdiplus::GpImage* image) {
    if (!Attach(window)) return;
    SetPropValue(window, prop::kType, kPictureControl);
    SetWindowTextA(window, kPictureText);
    SubclassOnce(window, PictureProc);
    if (image) SetBackImage(image);
}

// No DecodedImage is passed, so the control never frees this image.
void ControlHandle::SetBackImage(gdiplus::GpImage* image) { InstallBackImage(window_, image, nullptr); }

void ControlHandle::SetImageData(vorlin::ByteView bytes) {
    std::unique_ptr<DecodedImage> decoded = DecodeImage(bytes);
    // The image pointer is taken before decoded is moved into the call.
    gdiplus::GpImage* image = decoded ? decoded->image() : nullptr;
    InstallBackImage(window_, image, std::move(decoded));
}

void ControlHandle::SetBackType(int mode) { SetPropValue(window_, prop::kBackType, mode); }

}  // namespace pngcontrol
