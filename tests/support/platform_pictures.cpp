/*
 * Bridges test pictures and GDI+. It decodes files, from memory or by path, into straight-ARGB
 * pictures, and encodes pictures with the encoder found for a MIME type. Every entry point first
 * calls StartPlatformDecoding, whose one-time startup is kept until the process ends. Decoding
 * from memory copies the bytes into movable global memory wrapped in a COM stream, builds a GDI+
 * bitmap over that stream and hands the bitmap to PixelsOf, which locks it converted to 32-bit
 * ARGB and copies it row by row. Encoding goes the other way, through a stream that grows its own
 * memory.
 */
#include "tests/support/platform_pictures.h"

#include <windows.h>
#include <objbase.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>


namespace testing_support {

void StartPlatformDecoding() {
    // The function-local static runs the startup once per process, however often this is called; a
    // failed startup is not retried, and the token is never used to shut GDI+ down.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        // Kept for the life of the test program: pictures are decoded until it ends.
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

namespace {

// The bitmap's pixels as 32-bit straight ARGB; empty when it did not load.
compose::Picture PixelsOf(Gdiplus::Bitmap& bitmap, bool* hasAlpha) {
    compose::Picture picture;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData locked{};
    // A bitmap whose construction failed reports it through GetLastStatus; LockBits asks GDI+ to
    // convert to 32-bit ARGB whatever the file's own format is.
    if (bitmap.GetLastStatus() != Gdiplus::Ok ||
        bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) != Gdiplus::Ok) {
        return picture;
    }
    // Taken from the bitmap's own format, not from the converted one, so a format without alpha
    // reports false.
    if (hasAlpha != nullptr) *hasAlpha = Gdiplus::IsAlphaPixelFormat(bitmap.GetPixelFormat()) != FALSE;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        // The stride may be larger than width * 4, so rows are copied one at a time, width pixels
        // each, and any padding is left behind.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * locked.Stride);
        picture.pixels.insert(picture.pixels.end(), row, row + width);
    }
    bitmap.UnlockBits(&locked);
    return picture;
}

}  // namespace

compose::Picture DecodeWithPlatform(const std::uint8_t* data, std::size_t size, bool* hasAlpha) {
    StartPlatformDecoding();
    compose::Picture picture;
    if (size == 0) return picture;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) return picture;
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // With TRUE the stream owns the memory and frees it on its last Release; only when no stream
    // could be made must the memory be freed here.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return picture;
    }
    {
        Gdiplus::Bitmap bitmap(stream);
        picture = PixelsOf(bitmap, hasAlpha);
    }
    stream->Release();
    return picture;
}

namespace {

bool EncoderFor(const wchar_t* mimeType, CLSID* clsid) {
    UINT count = 0, size = 0;
    // The size is the total bytes of the codec array plus the strings its entries point into, so
    // the buffer is sized in bytes rather than by count.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT index = 0; index < count; ++index) {
        // MIME types are compared ignoring case, and the first match wins.
        if (lstrcmpiW(encoders[index].MimeType, mimeType) == 0) {
            *clsid = encoders[index].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> EncodeWithPlatform(const compose::Picture& picture, const wchar_t* mimeType) {
    StartPlatformDecoding();
    CLSID encoder;
    if (picture.empty() || !EncoderFor(mimeType, &encoder)) return {};
    // A mutable copy, because GDI+ takes a non-const pointer to the pixel buffer; it is declared
    // before the bitmap so that it outlives it.
    std::vector<std::uint32_t> pixels = picture.pixels;
    IStream* stream = nullptr;
    // A null handle lets the stream allocate and grow its own memory, which is freed on Release.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
    std::vector<std::uint8_t> bytes;
    {
        // An opaque picture goes in as one without alpha, so that the file has none either.
        const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t argb) { return argb >> 24 == 0xFF; });
        // The stride is width * 4 because the pixels are packed 32-bit values. Example: 0xFF336699
        // counts as opaque, while a single 0x80336699 makes the whole picture ARGB.
        Gdiplus::Bitmap bitmap(picture.width, picture.height, picture.width * 4,
                               opaque ? PixelFormat32bppRGB : PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()));
        HGLOBAL memory = nullptr;
        if (bitmap.Save(stream, &encoder, nullptr) == Gdiplus::Ok && SUCCEEDED(GetHGlobalFromStream(stream, &memory))) {
            STATSTG status{};
            // The global block can be larger than what was written, so the byte count comes from
            // the stream's size.
            stream->Stat(&status, STATFLAG_NONAME);
            const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
            bytes.assign(data, data + status.cbSize.QuadPart);
            GlobalUnlock(memory);
        }
    }
    stream->Release();
    return bytes;
}

compose::Picture DecodeFileWithPlatform(const std::string& path, bool* hasAlpha) {
    StartPlatformDecoding();
    // Opened by name, as a program given the file's path opens it.
    std::wstring wide(path.size() + 1, L'\0');
    // Each byte becomes at most one wide character, so size + 1 holds the result and its
    // terminator. The returned length includes that terminator, hence length - 1, and a failed
    // conversion (0) leaves an empty name.
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    Gdiplus::Bitmap bitmap(wide.c_str());
    return PixelsOf(bitmap, hasAlpha);
}

}  // namespace testing_support
