// Straight-alpha pixels laid over one another, and over the white matte for the formats without
// (full) transparency.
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

// The straight-alpha pixel `top` (0xAARRGGBB) laid over `below`, rounded to the nearest.
inline std::uint32_t Over(std::uint32_t top, std::uint32_t below) {
    const std::uint32_t topAlpha = top >> 24, belowAlpha = below >> 24;
    if (topAlpha == 255 || belowAlpha == 0) return top;  // the sums below give the same
    if (topAlpha == 0) return below;
    const std::uint32_t belowShown = belowAlpha * (255 - topAlpha);  // in 1/65025
    const std::uint32_t alpha = topAlpha * 255 + belowShown;
    std::uint32_t pixel = ((alpha + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t premultiplied =
            ((top >> shift) & 0xFF) * topAlpha * 255 + ((below >> shift) & 0xFF) * belowShown;
        pixel |= ((premultiplied + alpha / 2) / alpha) << shift;
    }
    return pixel;
}

// GIF's one-bit transparency: pixels under half opacity are left out.
inline bool IsGifTransparent(std::uint32_t pixel) {
    return (pixel >> 24) < 128;
}

}  // namespace compose
