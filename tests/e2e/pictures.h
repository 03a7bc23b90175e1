// The pictures the tests compare: layer artwork read from the source tree, the composition the
// preview should show (worked out here, not by the program), screen pictures written as files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "tests/support/files.h"
#include "tests/support/picture_checks.h"
#include "tests/support/platform_pictures.h"
#include "tests/support/running_program.h"
#include "tests/support/window_test_support.h"

namespace e2e {

using testing_support::ColoursOf;
using testing_support::Pixels;
using testing_support::ReadFileBytes;
using testing_support::SamePicture;
using testing_support::Selection;
using testing_support::WriteFileBytes;

inline constexpr unsigned kWhite = 0xFFFFFF;

// A layer image of the catalogue artwork, e.g. PartFile("gesture", 4) -> ...\gesture_04.png.
std::string PartFile(const char* layer, int index);

// What the preview shows for these layers over a background of one colour: the face, then the
// gesture (0: none), then the eyes, each drawn at its own size at the top-left corner and blended
// by its alpha. A negative index leaves that layer out.
Pixels ComposeLayers(const Selection& layers, int width, int height, unsigned background);
// The 25 x 25 preview box: the layers over its white.
Pixels ExpectedPreview(const Selection& layers);

// What the 25 x 25 preview box shows for a recipe: the engine's 24-px picture over its white.
Pixels EnginePreview(const compose::Recipe& recipe);

Pixels Enlarge(const Pixels& picture, int factor);  // nearest neighbour
bool WritePngFile(const Pixels& picture, const std::string& path);  // by GDI+

// The source tree's folder in the form Windows programs under Wine open it.
std::string SourceFolder();

// For the programs that make the documentation's pictures: where they go (the first argument, or
// the source tree's docs folder), made if missing; and the program ready, or why not on stderr.
std::string ScreenshotFolder(int argc, char** argv);
bool ReadyForScreenshots(testing_support::RunningProgram& program);
// The layers chosen and previewed, the animation let run to its end; false, said on stderr, when
// the preview did not finish.
bool PreviewForScreenshots(testing_support::RunningProgram& program, const Selection& layers);
// A visible top-level window of the program of that class, waited for; nullptr, with "WHAT did not
// open" on stderr, when none came.
HWND WaitForWindowOf(const testing_support::RunningProgram& program, const char* className, const char* what);
// Writes the picture as a PNG file and prints its path; false, said on stderr, when it was not.
bool SaveScreenshot(const Pixels& picture, const std::string& path);
// The screen around the main window and `window` (with a margin) saved as above.
bool SaveScreenAround(HWND main, HWND window, const std::string& path);

}  // namespace e2e
