/*
 * Turns a 24-bit bottom-up BMP snapshot into the bytes of a BMP, GIF or PNG file. ReadBmp unpacks
 * the BMP into opaque ARGB pixels, top row first. GIF takes those pixels with alpha masked off and
 * passes them to WriteGif. PNG wraps them in a GDI+ 32-bit bitmap, and SaveToBytes runs the PNG
 * encoder into an in-memory COM stream and copies the stream out.
 */
#include "compose/image_formats.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "compose/gif_writer.h"
#include "pngcontrol/gdiplus.h"

namespace compose {
namespace {

namespace gp = pngcontrol::gdiplus;

// Pixels are read from byte 54, straight after a 14-byte file header and a 40-byte info header.
constexpr std::size_t kPixelOffset = 54;

// Little-endian, as BMP header fields are stored.
std::uint32_t ReadDword(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The pixels of a 24-bit bottom-up BMP file, top row first.
struct SnapshotPixels {
    int width = 0;
    int height = 0;
    std::vector<gp::ARGB> pixels;
};

std::optional<SnapshotPixels> ReadBmp(const vorlin::Bytes& bmp) {
    if (bmp.size() < kPixelOffset || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
    SnapshotPixels picture;
    picture.width = static_cast<int>(ReadDword(&bmp[18]));
    picture.height = static_cast<int>(ReadDword(&bmp[22]));
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    // Rows are padded to whole 4-byte words: a width of 5 uses 15 bytes, and (120 + 31) / 32 · 4
    // gives a stride of 16.
    const std::size_t stride = ((24u * static_cast<std::size_t>(picture.width) + 31u) / 32u) * 4u;
    if (bmp.size() < kPixelOffset + stride * static_cast<std::size_t>(picture.height)) return std::nullopt;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // Row y of the picture is stored at row height − 1 − y, since the file runs bottom-up.
        const std::uint8_t* row = &bmp[kPixelOffset + stride * static_cast<std::size_t>(picture.height - 1 - y)];
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            // The file holds blue, green, red; these become 0xFFRRGGBB.
            picture.pixels.push_back(0xFF000000u | (static_cast<gp::ARGB>(bgr[2]) << 16) |
                                     (static_cast<gp::ARGB>(bgr[1]) << 8) | bgr[0]);
        }
    }
    return picture;
}

// GDI+ reports one buffer size covering the ImageCodecInfo array and the strings it points into,
// so both calls share that buffer. MIME types are matched without regard to case.
std::optional<CLSID> EncoderFor(const wchar_t* mimeType) {
    UINT count = 0, size = 0;
    if (gp::GdipGetImageEncodersSize(&count, &size) != gp::Ok || size == 0) return std::nullopt;
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(buffer.data());
    if (gp::GdipGetImageEncoders(count, size, encoders) != gp::Ok) return std::nullopt;
    for (UINT index = 0; index < count; ++index) {
        if (encoders[index].MimeType != nullptr && lstrcmpiW(encoders[index].MimeType, mimeType) == 0) {
            return encoders[index].Clsid;
        }
    }
    return std::nullopt;
}

// Releases a COM stream when it goes.
struct StreamHolder {
    IStream* stream = nullptr;
    ~StreamHolder() {
        if (stream != nullptr) stream->Release();
    }
};

std::optional<vorlin::Bytes> SaveToBytes(gp::GpImage* image, const wchar_t* mimeType) {
    const std::optional<CLSID> encoder = EncoderFor(mimeType);
    if (!encoder) return std::nullopt;
    StreamHolder holder;
    // With TRUE, the stream's memory is freed when StreamHolder releases the stream.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &holder.stream))) return std::nullopt;
    if (gp::GdipSaveImageToStream(image, holder.stream, &*encoder, nullptr) != gp::Ok) return std::nullopt;
    ULARGE_INTEGER end = {};
    LARGE_INTEGER zero = {};
    // Seeking to the end gives the encoded length, and the second seek rewinds so Read starts at
    // byte 0.
    if (FAILED(holder.stream->Seek(zero, STREAM_SEEK_END, &end))) return std::nullopt;
    if (FAILED(holder.stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return std::nullopt;
    vorlin::Bytes bytes(static_cast<std::size_t>(end.QuadPart));
    ULONG read = 0;
    // A zero-length stream skips Read and yields an empty result. A short read counts as failure.
    if (!bytes.empty() && (FAILED(holder.stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
                           read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

// A 32-bit opaque copy of the picture, which the PNG encoder writes as it is.
gp::OwnedImage TrueColourBitmap(SnapshotPixels& picture) {
    gp::OwnedImage bitmap;
    gp::GpBitmap* created = nullptr;
    // The bitmap is built over picture's own pixel vector with a stride of width · 4. In
    // EncodeSnapshot, picture lives until SaveToBytes has finished.
    if (gp::GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, gp::PixelFormat32bppRGB,
                                      reinterpret_cast<BYTE*>(picture.pixels.data()), &created) == gp::Ok) {
        bitmap.reset(created);
    }
    return bitmap;
}

}  // namespace

std::optional<vorlin::Bytes> EncodeSnapshot(const vorlin::Bytes& bmp, ImageFormat format) {
    // A BMP request returns the snapshot unchanged. Empty input gives nothing.
    if (format == ImageFormat::Bmp) return bmp.empty() ? std::nullopt : std::optional<vorlin::Bytes>(bmp);
    std::optional<SnapshotPixels> picture = ReadBmp(bmp);
    if (!picture) return std::nullopt;
    if (format == ImageFormat::Gif) {
        std::vector<std::uint32_t> rgb(picture->pixels.begin(), picture->pixels.end());
        // Only the low 24 bits, the RGB colour, are handed to WriteGif.
        for (std::uint32_t& colour : rgb) colour &= 0xFFFFFF;
        return WriteGif(picture->width, picture->height, rgb);
    }
    gp::OwnedImage trueColour = TrueColourBitmap(*picture);
    if (!trueColour) return std::nullopt;
    return SaveToBytes(trueColour.get(), L"image/png");
}

}  // namespace compose
