// One picture of a loop and how long it stays: what the animated writers take, whatever made it.
#pragma once
#include <vector>
#include "compose/pixels/picture.h"

namespace compose {

// How long a frame stays is in hundredths of a second (at least 2).
struct Frame {
    Picture picture;
    int delay = 0;
};
using Frames = std::vector<Frame>;

}  // namespace compose
