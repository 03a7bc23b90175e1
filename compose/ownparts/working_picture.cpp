#include "compose/ownparts/working_picture.h"

#include <algorithm>
#include <cstddef>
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

    // A photo is opaque, and its boxes need no weighting: each box's channels are first summed two
    // at a time in 16-bit lanes (red and blue, alpha and green; a box of at most 8 × 8 pixels,
    // 8192 / 1024, sums to under 65536). Only a box that is neither opaque nor clear is summed
    // again, weighted by alpha.
    struct Lanes {
        std::uint32_t redBlue = 0, alphaGreen = 0;
    };
    std::vector<Lanes> boxes(static_cast<std::size_t>(reduced.width));
    for (int boxRow = 0; boxRow < reduced.height; ++boxRow) {
        std::fill(boxes.begin(), boxes.end(), Lanes{});
        const int firstRow = boxRow * factor;
        const int endRow = firstRow + factor < picture.height ? firstRow + factor : picture.height;
        for (int y = firstRow; y < endRow; ++y) {
            const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
            int x = 0;
            for (Lanes& box : boxes) {
                const int end = x + factor < picture.width ? x + factor : picture.width;
                std::uint32_t redBlue = 0, alphaGreen = 0;  // in locals: the box could alias the pixels
                for (; x < end; ++x) {
                    redBlue += row[x] & 0x00FF00FFu;
                    alphaGreen += (row[x] >> 8) & 0x00FF00FFu;
                }
                box.redBlue += redBlue;
                box.alphaGreen += alphaGreen;
            }
        }
        std::uint32_t* out = reduced.pixels.data() + static_cast<std::size_t>(boxRow) * reduced.width;
        for (int boxColumn = 0; boxColumn < reduced.width; ++boxColumn) {
            const Lanes& box = boxes[static_cast<std::size_t>(boxColumn)];
            const int firstColumn = boxColumn * factor;
            const int endColumn = firstColumn + factor < picture.width ? firstColumn + factor : picture.width;
            const std::uint32_t count = static_cast<std::uint32_t>((endColumn - firstColumn) * (endRow - firstRow));
            // Alpha and the colours weighted by it, summed.
            std::uint32_t a = box.alphaGreen >> 16;
            std::uint32_t r = (box.redBlue >> 16) * 255, g = (box.alphaGreen & 0xFFFF) * 255, b = (box.redBlue & 0xFFFF) * 255;
            if (a == 0) {
                out[boxColumn] = 0;
                continue;
            }
            if (a != 255 * count) {
                r = g = b = 0;
                for (int y = firstRow; y < endRow; ++y) {
                    const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
                    for (int x = firstColumn; x < endColumn; ++x) {
                        const std::uint32_t alpha = row[x] >> 24;
                        r += ((row[x] >> 16) & 0xFF) * alpha;
                        g += ((row[x] >> 8) & 0xFF) * alpha;
                        b += (row[x] & 0xFF) * alpha;
                    }
                }
            }
            // Straight colour = weighted sum / alpha sum, rounded; alpha = the mean, rounded.
            auto colour = [a](std::uint32_t sum) { return (sum + a / 2) / a; };
            out[boxColumn] = (((a + count / 2) / count) << 24) | (colour(r) << 16) | (colour(g) << 8) | colour(b);
        }
    }
    return reduced;
}

Picture Upright(const Picture& picture, int orientation) {
    if (orientation < 2 || orientation > 8) return picture;
    const int w = picture.width, h = picture.height;
    const bool sideways = orientation >= 5;  // the four that swap width and height
    Picture turned;
    turned.width = sideways ? h : w;
    turned.height = sideways ? w : h;
    turned.pixels.resize(picture.pixels.size());
    // The stored pixel each upright pixel shows, as a start and a step along the upright row and
    // down the upright column, in the stored picture's pixel indices.
    const std::ptrdiff_t row = w, lastRow = static_cast<std::ptrdiff_t>(h - 1) * w;
    std::ptrdiff_t start = 0, across = 1, down = row;
    switch (orientation) {
    case 2: start = w - 1; across = -1; down = row; break;                 // mirrored
    case 3: start = lastRow + w - 1; across = -1; down = -row; break;      // half round
    case 4: start = lastRow; across = 1; down = -row; break;               // flipped
    case 5: start = 0; across = row; down = 1; break;                      // transposed
    case 6: start = lastRow; across = -row; down = 1; break;               // a quarter clockwise
    case 7: start = lastRow + w - 1; across = -row; down = -1; break;      // transversed
    case 8: start = w - 1; across = row; down = -1; break;                 // a quarter anticlockwise
    default: break;
    }
    const std::uint32_t* stored = picture.pixels.data();
    for (int y = 0; y < turned.height; ++y) {
        std::uint32_t* out = turned.pixels.data() + static_cast<std::size_t>(y) * turned.width;
        std::ptrdiff_t at = start + down * y;
        for (int x = 0; x < turned.width; ++x, at += across) out[x] = stored[at];
    }
    return turned;
}

}  // namespace compose
