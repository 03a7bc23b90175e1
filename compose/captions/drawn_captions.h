// The captions drawn lately, kept for every thread: an emoticon's frames, its copy, its drag and
// its export all lay the same caption, which is drawn once.
#pragma once

#include <memory>
#include <string_view>

#include "compose/captions/caption_drawing.h"

namespace compose {

// The caption drawn for a square of the side in the style with the installed glyph source, from
// the cache when it was drawn lately (the same layer DrawCaption gives). nullptr when no source is
// installed or it cannot draw a character: CaptionLettersProblem says why.
std::shared_ptr<const CaptionLayer> DrawnCaption(std::string_view caption, int size, CaptionStyle style);

}  // namespace compose
