// The catalogue's parts decoded once, in the form the composition blends from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "compose/parts/canvas_pixel.h"
#include "compose/parts/part_catalogue.h"
#include "core/bytes.h"

namespace compose {

// A decoded part: side × side pixels already premultiplied in canvas form, so that blending is a
// copy where the part is opaque, and, per row, where it is not fully transparent, so blending
// skips the empty parts of eyes and hands.
struct DecodedPart {
    int side = 0;
    std::vector<CanvasPixel> pixels;
    std::vector<RowSpan> rows;
};

// A PNG of side × side pixels in that form; nothing when it does not decode to that side.
std::unique_ptr<DecodedPart> DecodePart(vorlin::ByteView png, int side);

// The part's drawing at a resolution, decoded at its first use (safely from any thread) and kept
// for the rest of the run: a built-in entry by its index, an own part by its number
// (compose/parts/own_parts.h). Nothing for a part without a drawing, one not known here or one that
// does not decode.
const DecodedPart* FindDecodedPart(Layer layer, int index, PartResolution resolution);

}  // namespace compose
