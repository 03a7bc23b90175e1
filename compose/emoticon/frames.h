// The frames of a recipe's motion: what every road (window, clipboard, drag, export, albums, the
// command line) animates from, so that all of them show the same loop.
#pragma once
#include "compose/captions/caption_style.h"
#include "compose/pixels/frame.h"
#include "compose/emoticon/recipe.h"

namespace compose {

// How an emoticon is drawn, whatever its motion: its side in pixels, whether a white outline
// surrounds it and the colours of its caption's letters (the words themselves are the recipe's).
struct Look {
    int size = 120;
    bool outline = false;
    CaptionStyle captionStyle = CaptionStyle::DarkOnWhite;
};

// The frames of the recipe's motion at the look. The still motion gives one frame, the picture
// ComposeRecipe gives (outlined when asked). Every other motion gives a loop whose first frame is
// that same still picture. Deterministic; empty for an invalid recipe or size.
Frames ComposeFrames(const Recipe& recipe, const Look& look);

}  // namespace compose
