// Pictures laid over the white matte, for the formats without (full) transparency.
#pragma once

#include <cstdint>

namespace compose {

// One 8-bit channel of a straight-alpha colour laid over white.
inline std::uint32_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

// The pixel 0xAARRGGBB laid over white, as 0xRRGGBB.
inline std::uint32_t OverWhite(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel & 0xFFFFFFu;  // most pixels: the sum below gives the same
    return (OverWhite((pixel >> 16) & 0xFF, alpha) << 16) | (OverWhite((pixel >> 8) & 0xFF, alpha) << 8) |
           OverWhite(pixel & 0xFF, alpha);
}

// GIF's one-bit transparency: pixels under half opacity are left out.
inline bool IsGifTransparent(std::uint32_t pixel) {
    return (pixel >> 24) < 128;
}

}  // namespace compose
