#include "compose/pictures/canvas.h"

#include <algorithm>
#include <cstring>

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

void Canvas::Clear(int sideInPixels) {
    const std::size_t count = static_cast<std::size_t>(sideInPixels) * sideInPixels;
    if (sideInPixels != side || pixels.size() != count) {
        side = sideInPixels;
        pixels.resize(count);
        std::memset(pixels.data(), 0, count * sizeof(CanvasPixel));
        rows.assign(static_cast<std::size_t>(sideInPixels), RowSpan{});
        return;
    }
    // The same square again: only what the last picture touched needs clearing.
    for (int y = 0; y < side; ++y) {
        RowSpan& span = rows[static_cast<std::size_t>(y)];
        if (span.first < span.end) {
            std::memset(pixels.data() + static_cast<std::size_t>(y) * side + span.first, 0,
                        (span.end - span.first) * sizeof(CanvasPixel));
        }
        span = RowSpan{};
    }
}

void BlendOver(Canvas& canvas, const DecodedPart& part) {
    for (int y = 0; y < part.side; ++y) {
        const RowSpan span = part.rows[static_cast<std::size_t>(y)];
        if (span.first >= span.end) continue;
        const CanvasPixel* source = part.pixels.data() + static_cast<std::size_t>(y) * part.side;
        CanvasPixel* target = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.side;
        RowSpan& touched = canvas.rows[static_cast<std::size_t>(y)];
        if (touched.first >= touched.end) {
            // Nothing below yet, so "over" leaves the part as it is: the face, mostly.
            std::memcpy(target + span.first, source + span.first, (span.end - span.first) * sizeof(CanvasPixel));
            touched = span;
            continue;
        }
        touched.first = std::min(touched.first, span.first);
        touched.end = std::max(touched.end, span.end);
        for (int x = span.first; x < span.end; ++x) {
            const CanvasPixel top = source[x];
            if (top.a == 0) continue;
            if (top.a == kCanvasUnit) {
                target[x] = top;
                continue;
            }
            const std::uint32_t keep = 255 - top.a / 255;
            CanvasPixel& pixel = target[x];
            pixel.b = static_cast<std::uint16_t>(top.b + DivideBy255(pixel.b * keep));
            pixel.g = static_cast<std::uint16_t>(top.g + DivideBy255(pixel.g * keep));
            pixel.r = static_cast<std::uint16_t>(top.r + DivideBy255(pixel.r * keep));
            pixel.a = static_cast<std::uint16_t>(top.a + DivideBy255(pixel.a * keep));
        }
    }
}

void StorePicture(const Canvas& canvas, Picture& picture) {
    picture.width = picture.height = canvas.side;
    picture.pixels.resize(canvas.pixels.size());
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) picture.pixels[i] = StraightPixel(canvas.pixels[i]);
}

}  // namespace compose
