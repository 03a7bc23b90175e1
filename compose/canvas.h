// The square the layers are blended on, with enough precision that faint pixels keep their colour.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/decoded_parts.h"
#include "compose/picture.h"

namespace compose {

// A premultiplied pixel in units of 1/65025: each colour channel holds colour × alpha of 8-bit
// values and the alpha channel alpha × 255, so an 8-bit source pixel is held exactly.
struct CanvasPixel {
    std::uint16_t b = 0, g = 0, r = 0, a = 0;
};

constexpr int kCanvasUnit = 255 * 255;  // the value of full coverage

// A square of side × side canvas pixels, top row first.
struct Canvas {
    int side = 0;
    std::vector<CanvasPixel> pixels;

    // Makes it a transparent square of the side, keeping the storage it already has.
    void Clear(int sideInPixels) {
        side = sideInPixels;
        pixels.assign(static_cast<std::size_t>(sideInPixels) * sideInPixels, CanvasPixel{});
    }
};

// Lays the part over what the canvas holds (the "over" rule); the part has the canvas's side.
void BlendOver(Canvas& canvas, const DecodedPart& part);

// The canvas as 8-bit straight-alpha pixels, rounded to the nearest value, in `picture`.
void StorePicture(const Canvas& canvas, Picture& picture);

}  // namespace compose
