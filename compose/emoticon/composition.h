// The one composition engine: the emoticon of a recipe as a picture of any supported size.
// The window, the clipboard, drag and drop, export and the command line all use it, so they
// always agree about a picture. It needs no window and may be called from several threads.
#pragma once

#include "compose/pixels/picture.h"
#include "compose/emoticon/recipe.h"

namespace compose {

constexpr int kMinOutputSize = 16;
constexpr int kMaxOutputSize = 512;
constexpr int kPartSize = 24;     // the parts the window shows
constexpr int kHdPartSize = 240;  // the same parts drawn ten times larger

bool IsValidOutputSize(int size);

// The recipe's emoticon at size × size: face at the bottom, the gesture over it, the eyes on top,
// blended with the "over" rule. Size 24 blends the 24-px parts as stored; every other size blends
// the 240-px parts and resamples the result once. An invalid recipe or size gives an empty picture.
// The emoticon alone, filling the square: without its caption (ComposeRecipe with a Look, in
// compose/emoticon/frames.h, gives the picture with it), as small pictures that leave the words
// off (thumbnails, the album's banner) want it.
Picture ComposeRecipe(const Recipe& recipe, int size);

// The same into a picture the caller keeps, whose storage is reused: a caller making many
// pictures (an export of every recipe) spares itself a large allocation per picture.
void ComposeRecipeInto(const Recipe& recipe, int size, Picture& picture);

}  // namespace compose
