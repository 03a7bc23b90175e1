#include "tests/window_e2e/clipboard_reading.h"

#include <objbase.h>
#include <gdiplus.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace window_e2e {
namespace {

constexpr DWORD kOpenTimeoutMs = 2000;

void StartGdiplus() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        // Kept for the life of the test program: pictures are decoded until it ends.
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

bool OpenWithRetry() {
    return testing_support::PumpUntil([] { return OpenClipboard(nullptr) != FALSE; }, kOpenTimeoutMs);
}

Bytes DataOf(UINT format) {
    HANDLE data = GetClipboardData(format);
    if (data == nullptr) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
    if (bytes == nullptr) return {};
    Bytes copy(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
    return copy;
}

std::uint32_t Read32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, &bytes[at], sizeof(value));
    return value;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(value));
    return text;
}

int OverChannel(int source, int background, int alpha) {
    return (source * alpha + background * (255 - alpha) + 127) / 255;
}

}  // namespace

UINT PngClipboardFormat() {
    return RegisterClipboardFormatA("PNG");
}

UINT GifClipboardFormat() {
    return RegisterClipboardFormatA("GIF");
}

ClipboardContents ReadClipboard() {
    ClipboardContents contents;
    if (!OpenWithRetry()) return contents;
    contents.opened = true;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        contents.formats.push_back(format);
    }
    contents.hasPng = IsClipboardFormatAvailable(PngClipboardFormat()) != FALSE;
    contents.hasDibV5 = IsClipboardFormatAvailable(CF_DIBV5) != FALSE;
    contents.hasDib = IsClipboardFormatAvailable(CF_DIB) != FALSE;
    contents.hasText = IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    contents.hasGif = IsClipboardFormatAvailable(GifClipboardFormat()) != FALSE;
    if (contents.hasGif) contents.gif = DataOf(GifClipboardFormat());
    if (HANDLE drop = GetClipboardData(CF_HDROP)) {
        const UINT count = DragQueryFileA(static_cast<HDROP>(drop), 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index) {
            char path[MAX_PATH * 2] = {};
            DragQueryFileA(static_cast<HDROP>(drop), index, path, sizeof(path));
            contents.files.push_back(path);
        }
    }
    if (contents.hasPng) contents.png = DataOf(PngClipboardFormat());
    if (contents.hasDibV5) contents.dibV5 = DataOf(CF_DIBV5);
    if (contents.hasDib) contents.dib = DataOf(CF_DIB);
    if (contents.hasText) {
        const Bytes text = DataOf(CF_TEXT);
        contents.text.assign(reinterpret_cast<const char*>(text.data()), strnlen(reinterpret_cast<const char*>(text.data()), text.size()));
    }
    CloseClipboard();
    return contents;
}

bool PutClipboardText(const std::string& text) {
    if (!OpenWithRetry()) return false;
    EmptyClipboard();
    bool put = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_TEXT, memory) != nullptr;
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

compose::Picture DecodePicture(const Bytes& file, bool* hasAlpha) {
    StartGdiplus();
    compose::Picture picture;
    if (file.empty()) return picture;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.size());
    if (memory == nullptr) return picture;
    std::memcpy(GlobalLock(memory), file.data(), file.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return picture;
    }
    {
        Gdiplus::Bitmap bitmap(stream);
        Gdiplus::BitmapData data{};
        const int width = static_cast<int>(bitmap.GetWidth());
        const int height = static_cast<int>(bitmap.GetHeight());
        Gdiplus::Rect all(0, 0, width, height);
        if (bitmap.GetLastStatus() == Gdiplus::Ok &&
            bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
            if (hasAlpha != nullptr) *hasAlpha = Gdiplus::IsAlphaPixelFormat(bitmap.GetPixelFormat()) != FALSE;
            picture.width = width;
            picture.height = height;
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                         static_cast<std::ptrdiff_t>(y) * data.Stride);
                picture.pixels.insert(picture.pixels.end(), row, row + width);
            }
            bitmap.UnlockBits(&data);
        }
    }
    stream->Release();
    return picture;
}

DecodedDib DecodeDib(const Bytes& packed) {
    DecodedDib decoded;
    if (packed.size() < sizeof(BITMAPINFOHEADER)) {
        decoded.problem = "shorter than a header: " + std::to_string(packed.size()) + " bytes";
        return decoded;
    }
    BITMAPV5HEADER header{};
    std::memcpy(&header, packed.data(), std::min(packed.size(), sizeof(header)));
    decoded.headerSize = header.bV5Size;
    decoded.bitCount = header.bV5BitCount;
    const int width = header.bV5Width;
    const int height = header.bV5Height < 0 ? -header.bV5Height : header.bV5Height;
    const bool bottomUp = header.bV5Height > 0;
    std::size_t pixelsAt = header.bV5Size + header.bV5ClrUsed * 4;
    if (header.bV5BitCount == 32) {
        if (header.bV5Compression != BI_BITFIELDS) {
            decoded.problem = "32-bit DIB with compression " + std::to_string(header.bV5Compression) + ", not BI_BITFIELDS";
            return decoded;
        }
        if (header.bV5Size < sizeof(BITMAPV5HEADER)) {
            decoded.problem = "32-bit DIB with a " + std::to_string(header.bV5Size) + "-byte header, not BITMAPV5HEADER";
            return decoded;
        }
        if (header.bV5RedMask != 0x00FF0000 || header.bV5GreenMask != 0x0000FF00 || header.bV5BlueMask != 0x000000FF ||
            header.bV5AlphaMask != 0xFF000000) {
            decoded.problem = "masks " + Hex(header.bV5RedMask) + " " + Hex(header.bV5GreenMask) + " " +
                              Hex(header.bV5BlueMask) + " " + Hex(header.bV5AlphaMask);
            return decoded;
        }
    } else if (header.bV5BitCount != 24 || header.bV5Compression != BI_RGB) {
        decoded.problem = std::to_string(header.bV5BitCount) + "-bit DIB with compression " +
                          std::to_string(header.bV5Compression);
        return decoded;
    }
    const std::size_t stride = ((static_cast<std::size_t>(width) * header.bV5BitCount + 31) / 32) * 4;
    if (width <= 0 || height <= 0 || packed.size() < pixelsAt + stride * static_cast<std::size_t>(height)) {
        decoded.problem = "size " + std::to_string(width) + "x" + std::to_string(height) + " does not fit " +
                          std::to_string(packed.size()) + " bytes";
        return decoded;
    }
    decoded.picture.width = width;
    decoded.picture.height = height;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixelsAt + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            if (header.bV5BitCount == 32) {
                decoded.picture.pixels.push_back(Read32(packed, row + static_cast<std::size_t>(x) * 4));
            } else {
                const std::uint8_t* bgr = &packed[row + static_cast<std::size_t>(x) * 3];
                decoded.picture.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
                                                 static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0]);
            }
        }
    }
    return decoded;
}

testing_support::Pixels OverColour(const compose::Picture& picture, unsigned colour) {
    testing_support::Pixels over;
    over.width = picture.width;
    over.height = picture.height;
    for (std::uint32_t argb : picture.pixels) {
        const int alpha = static_cast<int>(argb >> 24);
        unsigned rgb = 0;
        for (int shift : {16, 8, 0}) {
            const int channel = OverChannel(static_cast<int>((argb >> shift) & 0xFF),
                                            static_cast<int>((colour >> shift) & 0xFF), alpha);
            rgb |= static_cast<unsigned>(channel) << shift;
        }
        over.rgb.push_back(rgb);
    }
    return over;
}

testing_support::Pixels ColoursOf(const compose::Picture& picture) {
    testing_support::Pixels colours;
    colours.width = picture.width;
    colours.height = picture.height;
    for (std::uint32_t argb : picture.pixels) colours.rgb.push_back(argb & 0xFFFFFFu);
    return colours;
}

::testing::AssertionResult SameArgb(const compose::Picture& actual, const compose::Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            if (differing++ < 5) first << " (" << x << "," << y << ") " << Hex(actual.At(x, y)) << " not " << Hex(expected.At(x, y)) << ";";
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of " << actual.pixels.size() << " pixels differ:" << first.str();
}

}  // namespace window_e2e
