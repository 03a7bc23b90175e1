// A GIF file of our own making: the platform's GIF encoder under Wine writes a header and no
// pixels, so GIF files are built here.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace compose {

// A GIF89a file of the picture (0xRRGGBB values, top row first). A picture of at most 256 colours
// keeps every colour exactly; a picture of more is given the 256 most frequent ones, every other
// pixel taking the nearest of them.
vorlin::Bytes WriteGif(int width, int height, const std::vector<std::uint32_t>& rgb);

// The same with one palette entry reserved for transparency, named in a graphic control
// extension: every pixel whose flag in `transparent` is set takes it, whatever its colour. The
// other pixels share the remaining 255 entries as above.
vorlin::Bytes WriteGifWithTransparency(int width, int height, const std::vector<std::uint32_t>& rgb,
                                       const std::vector<bool>& transparent);

}  // namespace compose
