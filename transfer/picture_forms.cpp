#include "transfer/picture_forms.h"

#include <cstring>

namespace transfer {

namespace {

// LCS_sRGB, whose header spelling as the character constant 'sRGB' draws a warning.
constexpr DWORD kColourSpaceSrgb = 0x73524742;

std::size_t PixelCount(const compose::Picture& picture) {
    return static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

// Rows of a 24-bit DIB are padded to whole DWORDs.
std::size_t Stride24(int width) { return (static_cast<std::size_t>(width) * 3u + 3u) & ~static_cast<std::size_t>(3u); }

// A colour channel over white: c * a + 255 * (255 - a), divided by 255 and rounded to nearest.
// Inline, and exact for every channel and alpha: the division by a constant becomes a multiply.
inline std::uint8_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// One row of 0xAARRGGBB pixels as B, G, R over white. Opaque and clear pixels, most of an
// emoticon, skip the arithmetic.
void RowOverWhite(const std::uint32_t* from, int width, std::uint8_t* to) {
    for (int x = 0; x < width; ++x, to += 3) {
        const std::uint32_t argb = from[x];
        const std::uint32_t alpha = argb >> 24;
        if (alpha == 255) {
            to[0] = static_cast<std::uint8_t>(argb);
            to[1] = static_cast<std::uint8_t>(argb >> 8);
            to[2] = static_cast<std::uint8_t>(argb >> 16);
        } else if (alpha == 0) {
            to[0] = to[1] = to[2] = 255;
        } else {
            to[0] = OverWhite(argb & 0xFF, alpha);
            to[1] = OverWhite((argb >> 8) & 0xFF, alpha);
            to[2] = OverWhite((argb >> 16) & 0xFF, alpha);
        }
    }
}

}  // namespace

bool IsWholePicture(const compose::Picture& picture) {
    if (picture.empty()) return false;
    // 2^28 pixels keep the 32-bit form under 1 GiB: its size always fits a DWORD.
    constexpr std::size_t kMostPixels = std::size_t{1} << 28;
    if (static_cast<std::size_t>(picture.width) > kMostPixels / static_cast<std::size_t>(picture.height)) return false;
    return picture.pixels.size() == PixelCount(picture);
}

UINT PngClipboardFormat() { return RegisterClipboardFormatA("PNG"); }

UINT GifClipboardFormat() { return RegisterClipboardFormatA("GIF"); }

std::size_t DibV5Size(const compose::Picture& picture) { return sizeof(BITMAPV5HEADER) + PixelCount(picture) * 4u; }

void WriteDibV5(const compose::Picture& picture, std::uint8_t* out) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4u;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(BITMAPV5HEADER);
    header.bV5Width = picture.width;
    header.bV5Height = picture.height;  // positive: bottom-up, which every reader accepts
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5SizeImage = static_cast<DWORD>(rowBytes * static_cast<std::size_t>(picture.height));
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    header.bV5CSType = kColourSpaceSrgb;
    header.bV5Intent = LCS_GM_IMAGES;
    std::memcpy(out, &header, sizeof(header));

    // 0xAARRGGBB in memory is B, G, R, A: the DIB's own byte order, so rows copy as they are.
    std::uint8_t* bits = out + sizeof(BITMAPV5HEADER);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        std::memcpy(bits + rowBytes * static_cast<std::size_t>(picture.height - 1 - y), row, rowBytes);
    }
}

std::size_t DibOverWhiteSize(const compose::Picture& picture) {
    return sizeof(BITMAPINFOHEADER) + Stride24(picture.width) * static_cast<std::size_t>(picture.height);
}

void WriteDibOverWhite(const compose::Picture& picture, std::uint8_t* out) {
    const std::size_t stride = Stride24(picture.width);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(picture.height));
    std::memcpy(out, &header, sizeof(header));

    std::uint8_t* bits = out + sizeof(BITMAPINFOHEADER);
    const std::size_t padding = stride - static_cast<std::size_t>(picture.width) * 3u;
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* to = bits + stride * static_cast<std::size_t>(picture.height - 1 - y);
        const std::uint32_t* from = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        RowOverWhite(from, picture.width, to);
        to += static_cast<std::size_t>(picture.width) * 3u;
        for (std::size_t i = 0; i < padding; ++i) *to++ = 0;
    }
}

vorlin::Bytes DibV5WithAlpha(const compose::Picture& picture) {
    vorlin::Bytes dib(DibV5Size(picture));
    WriteDibV5(picture, dib.data());
    return dib;
}

vorlin::Bytes DibOverWhite(const compose::Picture& picture) {
    vorlin::Bytes dib(DibOverWhiteSize(picture));
    WriteDibOverWhite(picture, dib.data());
    return dib;
}

}  // namespace transfer
