// The frames of a recipe's motion: what every road (window, clipboard, drag, export, albums, the
// command line) animates from, so that all of them show the same loop.
#pragma once
#include <vector>
#include "compose/picture.h"
#include "compose/recipe.h"

namespace compose {

// One picture of a loop and how long it stays, in hundredths of a second (at least 2).
struct Frame {
    Picture picture;
    int delay = 0;
};
using Frames = std::vector<Frame>;

// How an emoticon is drawn, whatever its motion: its side in pixels and whether a white outline
// surrounds it.
struct Look {
    int size = 120;
    bool outline = false;
};

// The frames of the recipe's motion at the look. The still motion gives one frame, the picture
// ComposeRecipe gives (outlined when asked). Every other motion gives a loop whose first frame is
// that same still picture. Deterministic; empty for an invalid recipe or size.
Frames ComposeFrames(const Recipe& recipe, const Look& look);

}  // namespace compose
