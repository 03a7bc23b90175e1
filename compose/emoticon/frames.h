// The frames of a recipe's motion: what every road (window, clipboard, drag, export, albums, the
// command line) animates from, so that all of them show the same loop.
#pragma once
#include "compose/captions/caption_style.h"
#include "compose/pixels/frame.h"
#include "compose/pixels/picture.h"
#include "compose/emoticon/recipe.h"

namespace compose {

// How an emoticon is drawn, whatever its motion: its side in pixels, whether a white outline
// surrounds it and the colours of its caption's letters (the words themselves are the recipe's).
struct Look {
    int size = 120;
    bool outline = false;
    CaptionStyle captionStyle = CaptionStyle::DarkOnWhite;

    friend bool operator==(const Look& a, const Look& b) {
        return a.size == b.size && a.outline == b.outline && a.captionStyle == b.captionStyle;
    }
    friend bool operator!=(const Look& a, const Look& b) { return !(a == b); }
};

// Whether the recipe's caption is drawn at the look: it has one and the side is at least
// kMinCaptionSize (96). Smaller emoticons leave without their words, which the front-ends tell.
bool ShowsCaption(const Recipe& recipe, const Look& look);

// The frames of the recipe's motion at the look. The still motion gives one frame, the picture
// ComposeRecipe gives (outlined when asked). Every other motion gives a loop whose first frame is
// that same still picture. Deterministic; empty for an invalid recipe or size, or one naming an own part not known here.
//
// With a caption shown, the caption lies still and whole at the bottom of every frame and the
// emoticon moves in the room above it: shrunk just enough, and moved up, that none of its frames
// reaches the caption (all the frames of a loop share one size and place, so the first frame of a
// motion that needs more room than the still lays the still pose a little smaller). The outline
// goes round the emoticon; the caption has its own stroke. Empty when the installed glyph source
// cannot draw the caption's letters (or none is installed): CaptionLettersProblem says why.
Frames ComposeFrames(const Recipe& recipe, const Look& look);

// The recipe's still picture at the look (its motion left out): ComposeRecipe's picture, outlined
// when asked, with its caption when one is shown. Empty when ComposeFrames would be.
Picture ComposeRecipe(const Recipe& recipe, const Look& look);

}  // namespace compose
