// The picture a part is made from, brought to a size and a way up that making it can work with.
#pragma once

#include "compose/pixels/picture.h"

namespace compose {

// The largest side a picture is worked on at: four times the part's 240 px, so that its detail
// survives, and small enough that a camera's photo is made into a part in a few milliseconds.
constexpr int kWorkingSide = 1024;

// The picture made smaller by the least whole factor that brings both sides to kWorkingSide or
// below, each pixel the average of its box weighted by alpha (so transparent pixels lend no colour);
// boxes cut by the right and bottom edges average what they hold. A picture already small enough
// is returned as it is. Integer arithmetic only: the same on every machine.
Picture ReducedForWork(const Picture& picture);

// The picture turned upright from an Exif orientation (1–8): 2 mirrored, 3 turned half round,
// 4 flipped, 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 a quarter anticlockwise.
// Any other value is taken as 1, as taken.
Picture Upright(const Picture& picture, int orientation);

}  // namespace compose
