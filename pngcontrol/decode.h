// Turning encoded picture bytes (PNG in this program) into a GDI+ image.
#pragma once

#include <memory>

#include "core/bytes.h"
#include "pngcontrol/gdiplus.h"
#include "pngcontrol/mem_stream.h"

namespace pngcontrol {

// A decoded image together with the memory block and stream it reads from; GDI+ may read the
// stream for as long as the image lives, so both go together and the image goes first.
class DecodedImage {
public:
    DecodedImage(std::unique_ptr<MemStream> memory, gdiplus::GpImage* image);
    ~DecodedImage();
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    gdiplus::GpImage* image() const { return image_.get(); }

private:
    std::unique_ptr<MemStream> memory_;
    gdiplus::OwnedImage image_;  // declared last: disposed before the memory beneath it
};

// Copies the bytes into a fixed global block, loads an image from a stream over it and selects
// its first frame along the time dimension. nullptr when GDI+ cannot load the bytes.
// The bytes are only read: a constant array built into the program may be passed.
std::unique_ptr<DecodedImage> DecodeImage(vorlin::ByteView bytes);

}  // namespace pngcontrol
