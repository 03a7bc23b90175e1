// The device context a paint draws on: the caller's, or the window's own, released here.
#pragma once

#include <windows.h>

namespace pngcontrol {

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
