#include "pngcontrol/decode.h"

#include "pngcontrol/live_counts.h"
#include "pngcontrol/module.h"

namespace pngcontrol {

DecodedImage::DecodedImage(std::unique_ptr<MemStream> memory, gdiplus::GpImage* image)
    : memory_(std::move(memory)), image_(image) {
    live::AddDecodedImage(1);
}

DecodedImage::~DecodedImage() {
    image_.reset();
    memory_.reset();
    live::AddDecodedImage(-1);
}

std::unique_ptr<DecodedImage> DecodeImage(vorlin::ByteView bytes) {
    auto memory = std::make_unique<MemStream>();
    memory->Open(bytes, true);
    IStream* stream = memory->GetStream();
    if (!stream) return nullptr;

    gdiplus::GpImage* image = nullptr;
    if (gdiplus::GdipLoadImageFromStream(stream, &image) != gdiplus::Ok || !image) return nullptr;

    // GDI+ answers Ok here even for a PNG, which has no time dimension: the status tells nothing.
    gdiplus::GdipImageSelectActiveFrame(image, &TimeFrameDimension(), 0);
    return std::make_unique<DecodedImage>(std::move(memory), image);
}

}  // namespace pngcontrol
