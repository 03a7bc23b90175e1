/*
 * Decodes a picture file through GDI+ into the engine's pixel buffer. It checks that the library
 * is there, decodes the bytes, requires the decoded size to match the header's, counts the
 * animation frames, and copies the pixels out under a read lock. Every failure returns a
 * DecodedFile with no picture and a reason in the user's language.
 */
#include "decoding/picture_decoding.h"

#include <cstring>
#include <new>
#include <vector>

#include "pngcontrol/decode.h"
#include "pngcontrol/gdiplus.h"

namespace decoding {
namespace {

namespace gdip = pngcontrol::gdiplus;

// GDI+'s time dimension: the frames of an animation.
constexpr GUID kTimeDimension = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

// Frames are counted only along the time dimension, and only when the picture has one: GDI+
// answers for the time dimension even where there is none (a PNG's pages).
int TimeFrames(gdip::GpImage* image) {
    UINT dimensionCount = 0;
    // A failed call, a count of zero or a count above 16 is answered with one frame, without
    // building the list.
    if (gdip::GdipImageGetFrameDimensionsCount(image, &dimensionCount) != gdip::Ok || dimensionCount == 0 ||
        dimensionCount > 16) {
        return 1;
    }
    std::vector<GUID> dimensions(dimensionCount);
    if (gdip::GdipImageGetFrameDimensionsList(image, dimensions.data(), dimensionCount) != gdip::Ok) return 1;
    for (const GUID& dimension : dimensions) {
        if (std::memcmp(&dimension, &kTimeDimension, sizeof dimension) != 0) continue;
        UINT frames = 0;
        if (gdip::GdipImageGetFrameCount(image, &kTimeDimension, &frames) != gdip::Ok || frames == 0) return 1;
        // Frame 0 is made active again, so the pixels locked afterwards are the first frame, as
        // DecodedFile promises; this call's result is not checked.
        gdip::GdipImageSelectActiveFrame(image, &kTimeDimension, 0);
        return static_cast<int>(frames);
    }
    return 1;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height) + " 像素";
}

DecodedFile Refused(std::string reason) {
    DecodedFile decoded;
    decoded.reason = std::move(reason);
    return decoded;
}

}  // namespace

DecodedFile DecodePictureBytes(const vorlin::ByteView& file, int expectedWidth, int expectedHeight) {
    if (!gdip::LibraryAvailable() || !gdip::StartOnce()) return Refused("系统的图片解码器（GdiPlus.dll）无法使用");
    // The library is checked first, so a missing decoder is reported even for empty input.
    if (file.empty() || expectedWidth <= 0 || expectedHeight <= 0) return Refused("无法解码");

    const std::unique_ptr<pngcontrol::DecodedImage> image = pngcontrol::DecodeImage(file);
    if (!image) return Refused("无法解码，文件已损坏");
    gdip::GpImage* decoded = image->image();

    UINT width = 0;
    UINT height = 0;
    if (gdip::GdipGetImageWidth(decoded, &width) != gdip::Ok || gdip::GdipGetImageHeight(decoded, &height) != gdip::Ok) {
        return Refused("无法解码，文件已损坏");
    }
    // Both expected sizes are positive by now, so the casts to UINT are exact. A header saying 640
    // × 480 that decodes to 320 × 240 gets a reason naming both sizes.
    if (width != static_cast<UINT>(expectedWidth) || height != static_cast<UINT>(expectedHeight)) {
        return Refused("解码出的图片（" + SizeText(static_cast<int>(width), static_cast<int>(height)) + "）与文件头所说的（" +
                       SizeText(expectedWidth, expectedHeight) + "）不符");
    }

    DecodedFile result;
    // Frames are counted before the lock, because counting selects the active frame that the lock
    // then reads.
    result.frames = TimeFrames(decoded);

    const gdip::GpRect whole = {0, 0, expectedWidth, expectedHeight};
    gdip::BitmapData locked = {};
    // The whole picture is locked, converted to 32bppARGB; a null Scan0 is refused like a failed
    // lock.
    if (gdip::GdipBitmapLockBits(static_cast<gdip::GpBitmap*>(decoded), &whole, gdip::ImageLockModeRead,
                                 gdip::PixelFormat32bppARGB, &locked) != gdip::Ok ||
        locked.Scan0 == nullptr) {
        return Refused("无法解码，文件已损坏");
    }
    compose::Picture picture;
    try {
        // Resizing may throw for a very large picture; the bitmap is unlocked before that refusal
        // returns.
        picture.pixels.resize(static_cast<std::size_t>(expectedWidth) * static_cast<std::size_t>(expectedHeight));
    } catch (const std::bad_alloc&) {
        gdip::GdipBitmapUnlockBits(static_cast<gdip::GpBitmap*>(decoded), &locked);
        return Refused("内存不足，无法解码");
    }
    picture.width = expectedWidth;
    picture.height = expectedHeight;
    // 32bppARGB is straight alpha, each pixel B, G, R, A in memory: the engine's own layout. The
    // stride may be negative (a bottom-up bitmap).
    const std::size_t rowBytes = static_cast<std::size_t>(expectedWidth) * 4;
    // Rows are copied one at a time because Stride may be larger than rowBytes or negative. For a
    // width of 3, 12 bytes are copied from the start of each row.
    for (int y = 0; y < expectedHeight; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.Scan0) + static_cast<std::ptrdiff_t>(y) * locked.Stride;
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(expectedWidth)], row, rowBytes);
    }
    gdip::GdipBitmapUnlockBits(static_cast<gdip::GpBitmap*>(decoded), &locked);
    result.picture = std::move(picture);
    return result;
}

}  // namespace decoding
