// Unpacks a zlib stream (RFC 1950 around RFC 1951 deflate), as PNG image data is stored.
#pragma once

#include <cstddef>
#include <optional>

#include "core/bytes.h"

namespace compose {

// The stream's data, which must be exactly expectedSize bytes long; nothing when the stream is
// damaged, truncated, fails its checksum or holds more or less than that.
std::optional<vorlin::Bytes> InflateZlib(vorlin::ByteView stream, std::size_t expectedSize);

}  // namespace compose
