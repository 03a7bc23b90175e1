#include "compose/ownparts/working_picture.h"

#include <vector>

namespace compose {

Picture ReducedForWork(const Picture& picture) {
    const int longer = picture.width > picture.height ? picture.width : picture.height;
    const int factor = (longer + kWorkingSide - 1) / kWorkingSide;
    if (factor <= 1) return picture;
    Picture reduced;
    reduced.width = (picture.width + factor - 1) / factor;
    reduced.height = (picture.height + factor - 1) / factor;
    reduced.pixels.resize(static_cast<std::size_t>(reduced.width) * reduced.height);

    // One row of boxes at a time: alpha and the colours weighted by it, summed. With a factor of
    // at most 8 (8192 / 1024) a box holds 64 pixels, and 64 · 255 · 255 fits 32 bits.
    struct Sums {
        std::uint32_t b, g, r, a, count;
    };
    std::vector<Sums> boxes(static_cast<std::size_t>(reduced.width));
    for (int boxRow = 0; boxRow < reduced.height; ++boxRow) {
        for (Sums& box : boxes) box = Sums{0, 0, 0, 0, 0};
        const int firstRow = boxRow * factor;
        const int endRow = firstRow + factor < picture.height ? firstRow + factor : picture.height;
        for (int y = firstRow; y < endRow; ++y) {
            const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
            int x = 0;
            for (Sums& box : boxes) {
                const int end = x + factor < picture.width ? x + factor : picture.width;
                box.count += static_cast<std::uint32_t>(end - x);
                for (; x < end; ++x) {
                    const std::uint32_t pixel = row[x];
                    const std::uint32_t alpha = pixel >> 24;
                    box.b += (pixel & 0xFF) * alpha;
                    box.g += ((pixel >> 8) & 0xFF) * alpha;
                    box.r += ((pixel >> 16) & 0xFF) * alpha;
                    box.a += alpha;
                }
            }
        }
        std::uint32_t* out = reduced.pixels.data() + static_cast<std::size_t>(boxRow) * reduced.width;
        for (int x = 0; x < reduced.width; ++x) {
            const Sums& box = boxes[static_cast<std::size_t>(x)];
            if (box.a == 0) {
                out[x] = 0;
                continue;
            }
            // Straight colour = weighted sum / alpha sum, rounded; alpha = the mean, rounded.
            auto colour = [&](std::uint32_t sum) { return (sum + box.a / 2) / box.a; };
            const std::uint32_t alpha = (box.a + box.count / 2) / box.count;
            out[x] = (alpha << 24) | (colour(box.r) << 16) | (colour(box.g) << 8) | colour(box.b);
        }
    }
    return reduced;
}

Picture Upright(const Picture& picture, int orientation) {
    if (orientation < 2 || orientation > 8) return picture;
    const int w = picture.width, h = picture.height;
    const bool across = orientation >= 5;  // the four that swap width and height
    Picture turned;
    turned.width = across ? h : w;
    turned.height = across ? w : h;
    turned.pixels.resize(picture.pixels.size());
    for (int y = 0; y < turned.height; ++y) {
        std::uint32_t* out = turned.pixels.data() + static_cast<std::size_t>(y) * turned.width;
        for (int x = 0; x < turned.width; ++x) {
            // The stored pixel each upright pixel shows.
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            default: break;
            }
            out[x] = picture.At(sx, sy);
        }
    }
    return turned;
}

}  // namespace compose
