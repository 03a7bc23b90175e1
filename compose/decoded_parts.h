// The catalogue's parts decoded once, in the form the composition blends from.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/part_catalogue.h"

namespace compose {

// The columns [first, end) of a row that hold any visible pixel; first == end for an empty row.
struct RowSpan {
    std::uint16_t first = 0;
    std::uint16_t end = 0;
};

// A decoded part: side × side straight-alpha pixels (0xAARRGGBB) and, per row, where it is not
// fully transparent, so blending skips the empty parts of eyes and hands.
struct DecodedPart {
    int side = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<RowSpan> rows;
};

// The entry's drawing at a resolution, decoded at its first use (safely from any thread) and kept
// for the rest of the run. Nothing for an entry without a drawing or one that does not decode.
const DecodedPart* FindDecodedPart(Layer layer, int index, PartResolution resolution);

}  // namespace compose
