// The pixel form the composition works in, shared by the decoded parts and the canvas.
#pragma once

#include <cstdint>

namespace compose {

// A premultiplied pixel in units of 1/65025: each colour channel holds colour × alpha of 8-bit
// values and the alpha channel alpha × 255, so an 8-bit source pixel is held exactly.
struct CanvasPixel {
    std::uint16_t b, g, r, a;
};

constexpr std::uint32_t kCanvasUnit = 255 * 255;  // the value of full coverage

// A straight-alpha pixel 0xAARRGGBB in canvas form.
inline CanvasPixel Premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return {static_cast<std::uint16_t>((pixel & 0xFF) * alpha), static_cast<std::uint16_t>(((pixel >> 8) & 0xFF) * alpha),
            static_cast<std::uint16_t>(((pixel >> 16) & 0xFF) * alpha), static_cast<std::uint16_t>(alpha * 255)};
}

// The columns [first, end) of a row that hold any visible pixel; first == end for an empty row.
struct RowSpan {
    std::uint16_t first = 0;
    std::uint16_t end = 0;
};

}  // namespace compose
