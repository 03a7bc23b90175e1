// The white outline that makes a sticker read on a dark chat background and hides the jagged edge
// one-bit GIF transparency leaves.
#pragma once
#include "compose/picture.h"

namespace compose {

// The band's width in pixels for a picture side: about 2 at 240, never under 1.
int OutlineWidth(int size);

// The picture, shrunk just enough to keep the band inside the canvas, over an anti-aliased white
// band around its opaque shape. Same size as the picture given.
Picture WithOutline(const Picture& picture);

}  // namespace compose
