// Comparing pictures in tests, and the small conversions the comparisons need. Failures say how
// many pixels differ and where the first ones are.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "compose/pixels/picture.h"
#include "tests/support/window_test_support.h"

namespace testing_support {

// Every pixel within `tolerance` per colour channel.
::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected, int tolerance);
// Every pixel the same, alpha included.
::testing::AssertionResult SameArgb(const compose::Picture& actual, const compose::Picture& expected);

// A straight-alpha pixel over a plain colour (0x00RRGGBB), rounded to nearest, as a screen shows it.
std::uint32_t OverColour(std::uint32_t argb, unsigned colour);
inline std::uint32_t OverWhite(std::uint32_t argb) { return OverColour(argb, 0xFFFFFF); }
Pixels OverColour(const compose::Picture& picture, unsigned colour);
// The colours without their alpha.
Pixels ColoursOf(const compose::Picture& picture);

}  // namespace testing_support
