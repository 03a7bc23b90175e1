// A caption drawn in its style: the letters in their colour over their stroke, as a layer of the
// rows it covers, laid over an emoticon with the "over" rule.
#pragma once

#include <string_view>

#include "compose/captions/caption_style.h"
#include "compose/captions/glyph_source.h"
#include "compose/pixels/picture.h"

namespace compose {

struct CaptionLayer {
    int size = 0;        // the side of the square it belongs on
    int top = 0;         // the first row of the square it covers (the side when it covers none)
    Picture band;        // rows [top, top + band.height) of the square, straight alpha, `size` wide
    int letterSize = 0;  // as CaptionLayout chose it
    int lines = 0;
};

// The caption (one CheckCaptionText accepted) laid out for a square of the side and drawn with
// the source's letters. Deterministic. False when the source cannot draw one of its characters.
bool DrawCaption(std::string_view caption, int size, CaptionStyle style, GlyphSource& source, CaptionLayer& layer);

// The layer laid over the picture (a square of the layer's side), pixel by pixel with the "over"
// rule of straight-alpha colours.
void LayCaption(const CaptionLayer& layer, Picture& picture);

}  // namespace compose
