/*
 * Paints picture controls transparently in two steps. CaptureBackground first copies what the
 * paint device context holds over the control into a cache bitmap kept in the
 * PngControl_CacheBitmap property. PaintImage then draws that cache and the chosen image with GDI+
 * into an off-screen bitmap, and copies it out in one BitBlt. OnPaint runs capture and paint in
 * that order, so each paint composes over the current contents. RefreshArea invalidates the
 * parent's area beneath the control so that the next capture sees freshly drawn background.
 * CaptureBackground adjusts the live cache-bitmap count for each cache it deletes or keeps.
 */
#include "pngcontrol/paint.h"

#include "core/gdi_handles.h"
#include "pngcontrol/back_image.h"
#include "pngcontrol/gdi_objects.h"
#include "pngcontrol/live_counts.h"
#include "pngcontrol/properties.h"
#include "pngcontrol/window_helpers.h"

namespace pngcontrol {
namespace {

// GetWindowRect gives screen coordinates, but only the differences are used, so the size is that
// of the whole window, frame included.
SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// One transfer from the screen, composition off screen, one transfer back.
void PaintImage(HWND control, HDC given, gdiplus::GpImage* image) {
    // CaptureBackground must have run first; without a cache there is nothing to compose over.
    HBITMAP cache = GetPropHandle<HBITMAP>(control, prop::kCacheBitmap);
    if (!cache) return;
    const SIZE size = WindowSize(control);
    TargetDc target(control, given);
    vorlin::OwnedMemoryDC memory(CreateCompatibleDC(target.get()));
    // Made compatible with the target rather than the fresh memory DC, which would give a
    // monochrome bitmap.
    vorlin::OwnedBitmap offscreen(CreateCompatibleBitmap(target.get(), size.cx, size.cy));
    vorlin::SelectedObject selected(memory.Get(), offscreen.Get());
    {
        gdiplus::OwnedGraphics graphics(memory.Get());
        {
            gdiplus::GpBitmap* background = nullptr;
            // If wrapping the cache fails, backgroundImage is empty and only the image is drawn.
            gdiplus::GdipCreateBitmapFromHBITMAP(cache, nullptr, &background);
            gdiplus::OwnedImage backgroundImage(background);
            if (backgroundImage) {
                gdiplus::GdipDrawImageRect(graphics.get(), backgroundImage.get(), 0, 0,
                                           static_cast<gdiplus::REAL>(size.cx), static_cast<gdiplus::REAL>(size.cy));
            }
        }
        if (image) {
            gdiplus::REAL width = 0, height = 0;
            gdiplus::GdipGetImageDimension(image, &width, &height);
            // Read from PngControl_BackType on every paint, so a changed mode shows at the next
            // paint.
            const int mode = static_cast<int>(GetPropValue(control, prop::kBackType));
            const Destination at = PlaceImage(mode, width, height, size.cx, size.cy);
            gdiplus::GdipDrawImageRect(graphics.get(), image, at.x, at.y, at.width, at.height);
        }
    }  // the graphics object is gone before its result is copied out
    BitBlt(target.get(), 0, 0, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
}

LRESULT OnPaint(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // Capturing before painting stores what this DC holds now, before the control's picture is
    // drawn over it.
    CaptureBackground(window, dc);
    PaintBackImage(window, dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
    ReleaseControlResources(window);
    // Resources are released first; the previous procedure still receives the message so that its
    // own clean-up runs.
    return CallPrevious(window, WM_NCDESTROY, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: return OnPaint(window);
        case WM_ERASEBKGND: return 1;  // the paint covers the whole control; erasing would only flicker
        case WM_NCDESTROY: return OnNcDestroy(window, wParam, lParam);
        default: return CallPrevious(window, message, wParam, lParam);
    }
}

void CaptureBackground(HWND control, HDC dc) {
    const SIZE size = WindowSize(control);
    // The old cache is deleted and uncounted before a new one is made, so a control holds at most
    // one cache.
    if (HBITMAP old = GetPropHandle<HBITMAP>(control, prop::kCacheBitmap)) {
        DeleteObject(old);
        live::AddCacheBitmap(-1);
    }
    vorlin::OwnedMemoryDC memory(CreateCompatibleDC(dc));
    vorlin::OwnedBitmap cache(CreateCompatibleBitmap(dc, size.cx, size.cy));
    {
        // The selection ends with this scope, before the bitmap is released from its owner and
        // stored, so it is no longer selected into the memory DC when that DC is deleted or when
        // painting wraps it.
        vorlin::SelectedObject selected(memory.Get(), cache.Get());
        BitBlt(memory.Get(), 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
    }
    // The cache is kept on purpose in the control's property: painting reads it, and the next
    // capture or the control's destruction deletes it.
    HBITMAP kept = cache.Release();
    SetPropHandle(control, prop::kCacheBitmap, kept);
    // Only a non-null bitmap is counted, matching the deletion above, which runs only for a
    // non-null property.
    if (kept) live::AddCacheBitmap(1);
}

void PaintBackImage(HWND control, HDC dc) {
    PaintImage(control, dc, GetPropHandle<gdiplus::GpImage*>(control, prop::kBackImage));
}

void PaintStateImage(HWND control, HDC dc) { PaintImage(control, dc, PickStateImage(control)); }

gdiplus::GpImage* PickStateImage(HWND control) {
    const char* name = nullptr;
    // States 1, 2 and 3 choose PngControl_OverlImage, PngControl_DownImage and
    // PngControl_DisableImage. Any other state, or a chosen property that is unset, falls back on
    // PngControl_NormalImage, which may itself be null.
    switch (GetPropValue(control, prop::kDrawState)) {
        case 1: name = prop::kOverlImage; break;
        case 2: name = prop::kDownImage; break;
        case 3: name = prop::kDisableImage; break;
        default: break;
    }
    auto* image = name ? GetPropHandle<gdiplus::GpImage*>(control, name) : nullptr;
    return image ? image : GetPropHandle<gdiplus::GpImage*>(control, prop::kNormalImage);
}

// Example: 400x200 in a 100x100 box becomes 100x50 after the width step. 80x300 becomes 26x100
// after the height step, with 8000/300 truncated. Products go through long long so that they
// cannot overflow before the division.
DrawnSize FitInside(int imageWidth, int imageHeight, int boxWidth, int boxHeight) {
    DrawnSize fit{imageWidth, imageHeight};
    if (imageWidth > boxWidth) {
        fit.width = boxWidth;
        fit.height = static_cast<int>(static_cast<long long>(imageHeight) * boxWidth / imageWidth);
    }
    if (fit.height > boxHeight) {
        fit.width = static_cast<int>(static_cast<long long>(fit.width) * boxHeight / fit.height);
        fit.height = boxHeight;
    }
    return fit;
}

Destination PlaceImage(int mode, gdiplus::REAL imageWidth, gdiplus::REAL imageHeight, int boxWidth, int boxHeight) {
    using gdiplus::REAL;
    switch (mode) {
        case 1: return Destination{0, 0, static_cast<REAL>(boxWidth), static_cast<REAL>(boxHeight)};
        case 2: {
            // Dimensions are truncated to int, and centring uses integer division. A 51-pixel fit
            // in a 100-pixel box starts at 24, leaving 25 pixels after it.
            const DrawnSize fit = FitInside(static_cast<int>(imageWidth), static_cast<int>(imageHeight), boxWidth, boxHeight);
            return Destination{static_cast<REAL>((boxWidth - fit.width) / 2), static_cast<REAL>((boxHeight - fit.height) / 2),
                               static_cast<REAL>(fit.width), static_cast<REAL>(fit.height)};
        }
        // Drawn at its own size from the top left; anything larger is clipped to the off-screen
        // bitmap, which has the control's size.
        default: return Destination{0, 0, imageWidth, imageHeight};
    }
}

void RefreshArea(HWND control) {
    if (HWND parent = ParentOf(control)) {
        RECT rect{};
        GetWindowRect(control, &rect);
        // Converting only the top-left corner and adding the window's size gives the same
        // rectangle in the parent's client coordinates.
        POINT corner{rect.left, rect.top};
        ScreenToClient(parent, &corner);
        const RECT beneath{corner.x, corner.y, corner.x + (rect.right - rect.left), corner.y + (rect.bottom - rect.top)};
        // Erased as well: a parent that draws its background when erasing (a class brush, a group
        // box's erase handler) would otherwise leave the control's old picture to be captured.
        InvalidateRect(parent, &beneath, TRUE);
    }
    // Not erased: a picture control answers erasing with 1, and its paint covers the whole area.
    InvalidateRect(control, nullptr, FALSE);
}

}  // namespace pngcontrol
