// How the current emoticon leaves the window: at the output size, with or without the white
// outline, its caption in the chosen style, and what stands for a moving one where only a still
// picture fits.
#pragma once

#include "compose/emoticon/frames.h"
#include "compose/emoticon/recipe.h"

namespace mainwindow {

compose::Look LookOf(int size, bool outline, compose::CaptionStyle captionStyle);

// The first frame of the recipe's motion in that look (the still picture, outlined as the whole
// loop is), which fills the picture forms of copies and drags. Empty for an invalid recipe or size.
compose::Picture FirstFrame(const compose::Recipe& recipe, const compose::Look& look);

}  // namespace mainwindow
