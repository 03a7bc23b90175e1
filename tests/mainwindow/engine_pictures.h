// What the composition engine makes of a recipe, for the suites that drive the main window in this
// process: the pictures and files that leave the window are compared with these.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "compose/emoticon/recipe.h"
#include "compose/pixels/picture.h"

namespace mainwindow_tests {

// The engine's first frame of the recipe in that look: what the picture forms hold. An empty
// picture when the engine makes none.
compose::Picture FirstFrame(const compose::Recipe& recipe, const compose::Look& look);

// The engine's file of the recipe in that look and format.
std::vector<std::uint8_t> EngineFile(const compose::Recipe& recipe, const compose::Look& look, compose::ImageFormat format);

}  // namespace mainwindow_tests
