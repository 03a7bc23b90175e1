// The square the layers are blended on, with enough precision that faint pixels keep their colour.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/parts/decoded_parts.h"
#include "compose/pixels/picture.h"

namespace compose {

// A square of side × side canvas pixels, top row first, with the columns of each row that any
// part has touched, so that resampling can pass over transparent margins.
struct Canvas {
    int side = 0;
    std::vector<CanvasPixel> pixels;
    std::vector<RowSpan> rows;

    // Makes it a transparent square of the side, keeping the storage it already has.
    void Clear(int sideInPixels);
};

// Lays the part over what the canvas holds (the "over" rule); the part has the canvas's side.
void BlendOver(Canvas& canvas, const DecodedPart& part);

// The canvas as 8-bit straight-alpha pixels, rounded to the nearest value, in `picture`.
void StorePicture(const Canvas& canvas, Picture& picture);

}  // namespace compose
