// The frames of an emoticon that shows its caption: ComposeFrames when ShowsCaption.
#pragma once

#include "compose/emoticon/frames.h"

namespace compose {

// The frames with the caption drawn by the installed glyph source. False when it cannot draw it
// or a part is missing.
bool ComposeCaptionedFrames(const Recipe& recipe, const Look& look, Frames& frames);

}  // namespace compose
