// How the current emoticon leaves the window: at the output size, with or without the white
// outline, and what stands for a moving one where only a still picture fits.
#pragma once

#include "compose/frames.h"
#include "compose/recipe.h"

namespace mainwindow {

compose::Look LookOf(int size, bool outline);

// The recipe's still picture in that look: the first frame of every motion, which fills the
// picture forms of copies and drags. Empty for an invalid recipe or size.
compose::Picture StillPicture(const compose::Recipe& recipe, const compose::Look& look);

}  // namespace mainwindow
