// Reads PNG files of the kind the part catalogue holds, with no help from the platform.
#pragma once

#include <optional>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace compose {

// The picture of an 8-bit RGBA or RGB (opaque), non-interlaced PNG file. Nothing for any other
// kind of PNG, and for a damaged or truncated file (bad signature, chunk checksum, zlib stream or
// filter byte).
std::optional<Picture> DecodePng(vorlin::ByteView file);

}  // namespace compose
