// What stands for a moving emoticon where only a still picture fits.
#pragma once

#include "compose/emoticon/frames.h"
#include "compose/emoticon/recipe.h"

namespace mainwindow {

// The first frame of the recipe's motion in that look (the still picture, outlined as the whole
// loop is), which fills the picture forms of copies and drags. Empty for an invalid recipe or size.
compose::Picture FirstFrame(const compose::Recipe& recipe, const compose::Look& look);

}  // namespace mainwindow
