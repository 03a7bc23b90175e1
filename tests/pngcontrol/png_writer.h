// Tiny PNG files for tests: 8-bit RGBA, deflate "stored" blocks, so no compression library is needed
// and the picture under test does not depend on the code under test.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace pngtest {

struct Rgba {
    std::uint8_t r, g, b, a;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row by row, top row first

    Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    // Fills the rectangle [left, right) x [top, bottom).
    void Fill(int left, int top, int right, int bottom, Rgba colour);
};

vorlin::Bytes EncodePng(const Picture& picture);

}  // namespace pngtest
