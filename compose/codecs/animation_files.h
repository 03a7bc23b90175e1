// Files of a moving emoticon: a looping animated GIF and a looping APNG.
#pragma once
#include "compose/pixels/frame.h"
#include "core/bytes.h"

namespace compose {

// GIF89a that loops forever: each frame's delay, a transparent index (alpha under half is
// transparent, the rest is composed over white), disposal that never leaves an older frame's
// colour where a pixel turns transparent. At most `maxColours` (2–255) opaque colours.
vorlin::Bytes EncodeAnimatedGif(const Frames& frames, int maxColours = 255);

// A PNG whose default image is the first frame, with acTL/fcTL/fdAT for the loop: full 8-bit
// alpha, loops forever.
vorlin::Bytes EncodeApng(const Frames& frames);

}  // namespace compose
