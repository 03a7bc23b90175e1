#include "compose/canvas.h"

namespace compose {
namespace {

// x / 255 rounded to the nearest integer (255 is odd, so there is never a tie).
inline std::uint32_t DivideBy255(std::uint32_t x) {
    return (x + 127) / 255;
}

// 0xAARRGGBB of a canvas pixel. Opaque pixels, most of any emoticon, divide by a constant; the
// others share one division through a fixed-point reciprocal of their alpha.
inline std::uint32_t StraightPixel(const CanvasPixel& pixel) {
    if (pixel.a == kCanvasUnit) {
        return 0xFF000000u | (DivideBy255(pixel.r) << 16) | (DivideBy255(pixel.g) << 8) | DivideBy255(pixel.b);
    }
    const std::uint32_t alpha = DivideBy255(pixel.a);
    if (alpha == 0) return 0;  // fully transparent pixels carry no colour
    // colour = premultiplied · 255 / a, rounded; the reciprocal carries 32 fractional bits.
    const std::uint64_t reciprocal = (255ull << 32) / pixel.a;
    auto channel = [&](std::uint32_t premultiplied) {
        const std::uint64_t value = (premultiplied * reciprocal + (1ull << 31)) >> 32;
        return static_cast<std::uint32_t>(value > 255 ? 255 : value);
    };
    return (alpha << 24) | (channel(pixel.r) << 16) | (channel(pixel.g) << 8) | channel(pixel.b);
}

}  // namespace

void BlendOver(Canvas& canvas, const DecodedPart& part) {
    for (int y = 0; y < part.side; ++y) {
        const RowSpan span = part.rows[static_cast<std::size_t>(y)];
        const std::uint32_t* source = part.pixels.data() + static_cast<std::size_t>(y) * part.side;
        CanvasPixel* target = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.side;
        for (int x = span.first; x < span.end; ++x) {
            const std::uint32_t colour = source[x];
            const std::uint32_t alpha = colour >> 24;
            if (alpha == 0) continue;
            const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
            CanvasPixel& pixel = target[x];
            if (alpha == 255) {
                pixel = {static_cast<std::uint16_t>(b * 255), static_cast<std::uint16_t>(g * 255),
                         static_cast<std::uint16_t>(r * 255), static_cast<std::uint16_t>(kCanvasUnit)};
                continue;
            }
            const std::uint32_t keep = 255 - alpha;
            pixel.b = static_cast<std::uint16_t>(b * alpha + DivideBy255(pixel.b * keep));
            pixel.g = static_cast<std::uint16_t>(g * alpha + DivideBy255(pixel.g * keep));
            pixel.r = static_cast<std::uint16_t>(r * alpha + DivideBy255(pixel.r * keep));
            pixel.a = static_cast<std::uint16_t>(alpha * 255 + DivideBy255(pixel.a * keep));
        }
    }
}

void StorePicture(const Canvas& canvas, Picture& picture) {
    picture.width = picture.height = canvas.side;
    picture.pixels.resize(canvas.pixels.size());
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) picture.pixels[i] = StraightPixel(canvas.pixels[i]);
}

}  // namespace compose
