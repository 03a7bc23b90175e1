// Small owners of the GDI objects one paint makes and releases.
#pragma once

#include <windows.h>

namespace pngcontrol {

class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

class GdiBitmap {
public:
    GdiBitmap(HDC compatibleWith, int width, int height)
        : bitmap_(CreateCompatibleBitmap(compatibleWith, width, height)) {}
    ~GdiBitmap() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    GdiBitmap(const GdiBitmap&) = delete;
    GdiBitmap& operator=(const GdiBitmap&) = delete;
    HBITMAP get() const { return bitmap_; }
    HBITMAP release() {
        HBITMAP bitmap = bitmap_;
        bitmap_ = nullptr;
        return bitmap;
    }

private:
    HBITMAP bitmap_;
};

// Selects an object into a device context for the lifetime of this holder.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The device context of a whole window, or one handed in by the caller (then not released here).
class TargetDc {
public:
    TargetDc(HWND window, HDC given)
        : window_(window), dc_(given ? given : GetWindowDC(window)), owned_(given == nullptr) {}
    ~TargetDc() {
        if (owned_ && dc_) ReleaseDC(window_, dc_);
    }
    TargetDc(const TargetDc&) = delete;
    TargetDc& operator=(const TargetDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool owned_;
};

}  // namespace pngcontrol
