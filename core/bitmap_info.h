// The description of a 32-bit picture stored top row first, as every pixel buffer of ours is:
// what SetDIBitsToDevice, GetDIBits and CreateDIBSection take.
#pragma once

#include <windows.h>

namespace vorlin {

inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace vorlin
