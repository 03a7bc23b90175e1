// The white outline that makes a sticker read on a dark chat background and hides the jagged edge
// one-bit GIF transparency leaves.
#pragma once
#include "compose/pixels/frame.h"
#include "compose/pixels/picture.h"

namespace compose {

// The band's width in pixels for a picture side: about 2 at 240, never under 1.
int OutlineWidth(int size);

// What the band needs beyond the shape: its width, the half-covered pixel of its rim and one clear
// pixel.
int OutlineMargin(int size);

// The picture, shrunk just enough to keep the band inside the canvas, over an anti-aliased white
// band around its opaque shape. Same size as the picture given.
Picture WithOutline(const Picture& picture);

// The side the picture is shrunk to (centred) so that its band (the width, then a half-covered
// pixel) and one clear pixel beyond it fit inside the canvas: the picture's own side when it fits already, 0 for an empty picture.
int OutlineInnerSide(const Picture& picture);

// The same with the picture shrunk to a side given (its own side or 0: not shrunk), so that the
// frames of a loop can share one size.
Picture WithOutline(const Picture& picture, int innerSide);

// Every frame outlined, all shrunk to the smallest side any of them needs, so that the emoticon
// keeps one size through the loop.
void AddOutline(Frames& frames);

}  // namespace compose
