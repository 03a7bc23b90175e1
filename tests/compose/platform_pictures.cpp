/*
 * Decodes an image file's bytes into a compose::Picture through GDI+, once StartPlatformDecoding
 * has set up COM and the pngcontrol module. The bytes are copied into global memory, wrapped in a
 * stream, loaded as an image and read back row by row as 32-bit ARGB. Any failure returns an empty
 * picture.
 */
#include "platform_pictures.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>

#include "pngcontrol/gdiplus.h"
#include "pngcontrol/module.h"

namespace testing_pictures {

namespace gp = pngcontrol::gdiplus;

void StartPlatformDecoding() {
    CoInitialize(nullptr);
    pngcontrol::InitializeModule();
}

compose::Picture DecodeWithPlatform(vorlin::ByteView file) {
    compose::Picture picture;
    // GMEM_FIXED makes the handle a usable pointer, so memcpy can write straight into it.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, file.size);
    if (block == nullptr) return picture;
    std::memcpy(block, file.data, file.size);
    IStream* stream = nullptr;
    // Passing TRUE hands the block to the stream, so it is freed here only when no stream was
    // made.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return picture;
    }
    gp::OwnedImage image;
    if (gp::GdipLoadImageFromStream(stream, image.put()) == gp::Ok) {
        UINT width = 0, height = 0;
        gp::GdipGetImageWidth(image.get(), &width);
        gp::GdipGetImageHeight(image.get(), &height);
        gp::GpRect area{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
        gp::BitmapData locked{};
        if (gp::GdipBitmapLockBits(image.bitmap(), &area, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &locked) ==
            gp::Ok) {
            // Width and height are set only after the lock succeeds, so a failed lock still
            // returns an empty picture.
            picture.width = static_cast<int>(width);
            picture.height = static_cast<int>(height);
            picture.pixels.resize(static_cast<std::size_t>(width) * height);
            for (UINT y = 0; y < height; ++y) {
                // Stride can be wider than width*4, so rows are copied one at a time into packed
                // pixels; width 3 copies 12 bytes per row.
                const auto* row = static_cast<const std::uint8_t*>(locked.Scan0) + static_cast<std::ptrdiff_t>(y) * locked.Stride;
                std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * width, row, width * 4u);
            }
            gp::GdipBitmapUnlockBits(image.bitmap(), &locked);
        }
    }
    // The image is released before the stream it was loaded from.
    image.reset();
    stream->Release();
    return picture;
}

}  // namespace testing_pictures
