// The control handle object: bound to one window at a time (the attached window), it makes
// ordinary child windows transparent image controls and offers eighteen operations on them.
// It holds nothing but the attached window; every per-window value lives in window properties.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "core/bytes.h"
#include "pngcontrol/gdiplus.h"

namespace pngcontrol {

class ControlHandle {
public:
    ControlHandle() = default;
    ControlHandle(const ControlHandle&) = delete;
    ControlHandle& operator=(const ControlHandle&) = delete;

    // The operations, in their table order. Each acts on the attached window.

    // Does nothing: the owner frees the object afterwards.
    virtual void Destroy();
    // A new object bound to the same window.
    virtual std::unique_ptr<ControlHandle> Copy() const;
    // Binds the object to the window and prepares window and parent for transparent drawing.
    // 0 when the window does not exist; the object then keeps its previous window.
    virtual int Attach(HWND window);
    virtual HWND GetWindow() const;
    virtual BOOL SetProperty(const char* name, INT_PTR value);
    // 0 for a name never set.
    virtual INT_PTR GetProperty(const char* name) const;
    virtual LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void SetToolTip(const char* text, bool showAtPointer = true);
    // Only what is given changes; what is left out keeps its current value.
    virtual void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                      std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                      bool noRedraw = false);
    virtual HWND GetHandle() const;
    virtual bool IsValid() const;
    // Repaints the control alone (its partly transparent pixels then blend over its own last picture).
    virtual void Invalidate();
    virtual LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);
    // A new transparent picture control in the parent, to which the object is then attached.
    virtual HWND CreatePicture(HWND parent, int x, int y, int width, int height);
    // Attaches the window and makes it a picture control; a nonzero image becomes its back image.
    virtual void AttachPicture(HWND window, gdiplus::GpImage* image = nullptr);
    // The caller's image becomes the control's picture; it stays the caller's, who keeps it alive
    // while it is shown.
    virtual void SetBackImage(gdiplus::GpImage* image = nullptr);
    // Decodes the bytes (only read, never kept) into the control's picture; the control owns that
    // image and releases it when it is replaced or the control is destroyed. Bytes that do not
    // decode leave the control without a picture.
    virtual void SetImageData(vorlin::ByteView bytes);
    // 0 own size, 1 stretch, 2 fit and centre; takes effect at the next paint.
    virtual void SetBackType(int mode);

    virtual ~ControlHandle() = default;

private:
    HWND window_ = nullptr;
};

}  // namespace pngcontrol
