// A picture in memory, as the composition engine makes it and its writers take it.
#pragma once

#include <cstdint>
#include <vector>

namespace compose {

// 32-bit pixels 0xAARRGGBB with straight (not premultiplied) alpha, top row first, no padding:
// in memory each pixel is the bytes B, G, R, A, as in a 32-bit Windows DIB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace compose
