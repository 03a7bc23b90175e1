// Packs bytes into a zlib stream (RFC 1950 around RFC 1951 deflate), as PNG image data is stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace compose {

// LZ77 over a 32 KB window with hash chains of bounded length and one step of lazy matching,
// then per block the smallest of dynamic Huffman, fixed Huffman or stored. Linear in the input.
vorlin::Bytes DeflateZlib(const std::uint8_t* data, std::size_t size);

}  // namespace compose
