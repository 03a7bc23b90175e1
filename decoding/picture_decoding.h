// Pictures from users' files decoded by the system's own decoders (GDI+, loaded at first use), for
// the engine, which only ever receives pixels.
#pragma once

#include <optional>
#include <string>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace decoding {

struct DecodedFile {
    std::optional<compose::Picture> picture;  // straight RGBA, top row first
    int frames = 1;                           // a GIF's frames: the picture is the first
    std::string reason;                       // why not, as the end of a sentence naming the file
};

// Decodes a picture file's bytes that compose::CheckPictureHeader accepted (PNG with alpha, palette
// transparency or 16 bits, JPEG, GIF, BMP). The decoded size must be the header's.
DecodedFile DecodePictureBytes(const vorlin::ByteView& file, int expectedWidth, int expectedHeight);

}  // namespace decoding
