/*
 * Photographs a window and returns the picture as a BMP file in memory. The window's on-screen
 * pixels are copied with BitBlt into a compatible bitmap, then read back with GetDIBits as 24-bit
 * rows, straight into the buffer after the space left for the headers. The two headers are then
 * written by hand, little-endian.
 */
#include "forms/snapshot.h"

#include <cstring>

#include "core/gdi_handles.h"

namespace forms {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;

// Only the low 16 bits are written, low byte first.
void PutWord(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutDword(std::uint8_t* at, std::uint32_t value) {
    PutWord(at, value & 0xFFFF);
    PutWord(at + 2, value >> 16);
}

}  // namespace

vorlin::Bytes WindowSnapshot(HWND window) {
    if (window == nullptr || !IsWindow(window)) return {};
    RECT rect;
    // Uses the whole window rectangle, so the picture includes frame and caption; GetWindowDC
    // covers the same area.
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return {};

    vorlin::WindowDC windowDC(window, GetWindowDC(window));
    if (windowDC.Get() == nullptr) return {};
    vorlin::OwnedMemoryDC memoryDC(CreateCompatibleDC(windowDC.Get()));
    vorlin::OwnedBitmap bitmap(CreateCompatibleBitmap(windowDC.Get(), width, height));
    if (!memoryDC || !bitmap) return {};
    {
        vorlin::SelectedObject selected(memoryDC.Get(), bitmap.Get());
        BitBlt(memoryDC.Get(), 0, 0, width, height, windowDC.Get(), 0, 0, SRCCOPY);
    }

    // Each 24-bit row is rounded up to a multiple of 4 bytes. For a width of 10: (240 + 31) / 32 *
    // 4 = 32 bytes per row, 30 of pixels and 2 of padding.
    const std::uint32_t stride = ((24u * static_cast<std::uint32_t>(width) + 31u) / 32u) * 4u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    // The buffer is zero-filled, so row padding and the reserved and unset header fields stay 0.
    vorlin::Bytes file(kPixelOffset + imageSize, 0);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // The bitmap must not be selected into a DC while GetDIBits reads it.
    if (GetDIBits(memoryDC.Get(), bitmap.Get(), 0, static_cast<UINT>(height), file.data() + kPixelOffset, &info,
                  DIB_RGB_COLORS) != height) {
        // GetDIBits returns the number of rows copied; anything short of the full height gives an
        // empty result.
        return {};
    }

    std::uint8_t* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    // Total file size: for a 10 × 2 window, 54 + 32 × 2 = 118 bytes.
    PutDword(header + 2, static_cast<std::uint32_t>(file.size()));
    // The pixels start right after both headers, at 14 + 40 = 54.
    PutDword(header + 10, kPixelOffset);
    std::uint8_t* infoHeader = header + kFileHeaderSize;
    PutDword(infoHeader + 0, kInfoHeaderSize);
    PutDword(infoHeader + 4, static_cast<std::uint32_t>(width));
    PutDword(infoHeader + 8, static_cast<std::uint32_t>(height));
    PutWord(infoHeader + 12, 1);
    PutWord(infoHeader + 14, 24);
    PutDword(infoHeader + 16, BI_RGB);
    PutDword(infoHeader + 20, imageSize);
    // Resolution, colours used and important colours stay 0.
    return file;
}

}  // namespace forms
