// The stroke round a caption's letters: their shape swept with a disc, so that it is as thick all
// round, round at the corners and as smooth at its rim as the letters are at theirs.
#pragma once

#include <cstdint>
#include <vector>

namespace compose {

// The coverage (0–255) of a disc of radius `radius256` / 256 pixels swept along the letters'
// coverage `letters` (width × height, top row first), into `stroke` of the same shape: full
// where the disc covers a pixel wholly, ramping to nothing over one pixel at the rim, never less
// than the letters' own coverage. A partly covered pixel of a letter's edge places that edge by
// its coverage. What lies within the radius of the area's border is cut off there.
void SweepDisc(const std::vector<std::uint8_t>& letters, int width, int height, int radius256,
               std::vector<std::uint8_t>& stroke);

}  // namespace compose
