#include "forms/tool_window.h"

namespace forms {
namespace {

constexpr int kGapToOwner = 8;

}  // namespace

POINT PlaceBesideOwner(HWND owner, int width, int height) {
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT place = {ownerRect.right + kGapToOwner, ownerRect.top};
    if (place.x + width > work.right) place.x = ownerRect.left - kGapToOwner - width;
    if (place.x < work.left) place.x = work.left;
    if (place.y + height > work.bottom) place.y = work.bottom - height;
    if (place.y < work.top) place.y = work.top;
    return place;
}

void PaintPixels(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

}  // namespace forms
