// The canvases an emoticon's pictures are resampled from, for the roads that place the emoticon
// themselves instead of filling the square with it (a caption leaves it less room).
#pragma once

#include <vector>

#include "compose/emoticon/recipe.h"
#include "compose/pictures/canvas.h"

namespace compose {

// The recipe's still emoticon blended on `canvas` at the parts' resolution ComposeRecipe uses for
// the size. False when a part is missing.
bool ComposeStillCanvas(const Recipe& recipe, int size, Canvas& canvas);

// Every frame of the recipe's motion on a canvas of its own, the first the still one: what
// ComposeFrames resamples to the size. Gives the number of frames (the first canvases; any after
// them are left as they were), 0 when a part is missing.
int ComposeFrameCanvases(const Recipe& recipe, int size, std::vector<Canvas>& canvases);

}  // namespace compose
