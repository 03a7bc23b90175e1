/*
 * Blends pictures by their alpha over a fixed checkerboard in row order, composing a recipe's
 * still picture first when asked.
 */
#include "zoom/checkerboard.h"

namespace zoom {
namespace {

std::uint32_t Channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// Straight alpha: source × a + background × (255 − a), rounded.
std::uint32_t Blend(std::uint32_t argb, std::uint32_t background) {
    const std::uint32_t alpha = argb >> 24;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // The +127 rounds to nearest: channel 200 at alpha 128 over 255 gives (25600 + 32385 +
        // 127) / 255 = 227; the alpha byte stays 0.
        const std::uint32_t mixed = (Channel(argb, shift) * alpha + Channel(background, shift) * (255 - alpha) + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

}  // namespace

std::uint32_t CheckerboardAt(int x, int y) {
    // Pixel (9, 3) lies in square (1, 0), whose sum is odd, so it is dark.
    return ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0 ? kCheckerLight : kCheckerDark;
}

std::vector<std::uint32_t> OverCheckerboard(const compose::Picture& picture) {
    std::vector<std::uint32_t> blended;
    if (picture.empty()) return blended;
    blended.reserve(picture.pixels.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) blended.push_back(Blend(picture.At(x, y), CheckerboardAt(x, y)));
    }
    return blended;
}

std::vector<std::uint32_t> StillOverCheckerboard(const compose::Recipe* recipe, const compose::Look& look) {
    compose::Picture picture;
    if (recipe != nullptr) picture = compose::ComposeRecipe(*recipe, look);
    // Any other size, including the empty picture when there is no recipe, becomes look.size
    // squared transparent pixels.
    if (picture.width != look.size || picture.height != look.size) {
        picture.width = picture.height = look.size;
        picture.pixels.assign(static_cast<std::size_t>(look.size) * look.size, 0);
    }
    return OverCheckerboard(picture);
}

}  // namespace zoom
