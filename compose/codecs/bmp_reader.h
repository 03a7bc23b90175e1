// Reading back the 24-bit BMP files this program makes (the window's snapshot is one).
#pragma once

#include <optional>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace compose {

// The opaque picture of an uncompressed 24-bit bottom-up BMP file; nothing for anything else or
// for a file too short for its own header.
std::optional<Picture> DecodeBmp24(vorlin::ByteView file);

}  // namespace compose
