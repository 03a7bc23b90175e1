// The pictures the tests compare: layer artwork read from the source tree, the composition the
// preview should show (worked out here, not by the program), image files decoded and written.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/running_program.h"
#include "tests/support/window_test_support.h"

namespace e2e {

using testing_support::Pixels;
using testing_support::Selection;

inline constexpr unsigned kWhite = 0xFFFFFF;

// A decoded image file: 0xAARRGGBB per pixel, top row first, alpha not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    bool formatHasAlpha = false;  // what the decoder says the file's pixel format is
    bool Loaded() const { return width > 0 && height > 0; }
};

Image DecodeImageFile(const std::string& path);

// A layer image of the catalogue artwork, e.g. PartFile("gesture", 4) -> ...\gesture_04.png.
std::string PartFile(const char* layer, int index);

// What the preview shows for these layers over a background of one colour: the face, then the
// gesture (0: none), then the eyes, each drawn at its own size at the top-left corner and blended
// by its alpha. A negative index leaves that layer out.
Pixels ComposeLayers(const Selection& layers, int width, int height, unsigned background);
// The 25 x 25 preview box: the layers over its white.
Pixels ExpectedPreview(const Selection& layers);

// Every pixel within `tolerance` per channel; on failure, says how many differ and where first.
::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected, int tolerance);

Pixels FromImage(const Image& image);  // drops the alpha
Pixels Enlarge(const Pixels& picture, int factor);  // nearest neighbour
bool WritePngFile(const Pixels& picture, const std::string& path);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The source tree's folder in the form Windows programs under Wine open it.
std::string SourceFolder();

}  // namespace e2e
