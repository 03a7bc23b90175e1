// The blocks every GIF the program writes is made of, still or animated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace compose {

// A 16-bit little-endian number, as GIF stores sizes, places and delays.
void AppendGifWord(vorlin::Bytes& out, int value);

// "GIF89a", the logical screen of width × height and its global colour table: the colours
// (0xRRGGBB) padded with black to a power of two, at least 2. Returns the table's size in bits,
// from which the image data's minimum code size follows.
int AppendGifScreen(vorlin::Bytes& out, int width, int height, const std::vector<std::uint32_t>& colours);

// Appends the image data of a GIF frame: the minimum code size byte, then the palette indices
// packed with variable-width LZW codes (starting over when the table is full) in sub-blocks of
// at most 255 bytes, then the empty block that ends them.
void AppendGifImageData(const std::uint8_t* indices, std::size_t count, int minimumCodeSize, vorlin::Bytes& out);

}  // namespace compose
