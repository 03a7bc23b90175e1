// The zoom window's picture: the emoticon over a light checkerboard, so that its transparent and
// half-transparent pixels show as such.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/emoticon/frames.h"
#include "compose/pixels/picture.h"

namespace zoom {

inline constexpr int kCheckerSquare = 8;
inline constexpr std::uint32_t kCheckerLight = 0xFFFFFF;
inline constexpr std::uint32_t kCheckerDark = 0xE4E4E4;

// The checkerboard colour at a pixel (0x00RRGGBB); the top-left square is light.
std::uint32_t CheckerboardAt(int x, int y);

// The picture blended by its alpha over the checkerboard: opaque 0x00RRGGBB, top row first,
// the picture's size.
std::vector<std::uint32_t> OverCheckerboard(const compose::Picture& picture);

// The recipe's still picture at the look over the checkerboard, look.size on each side; the bare
// checkerboard, never an earlier picture, when there is no recipe or it cannot be made.
std::vector<std::uint32_t> StillOverCheckerboard(const compose::Recipe* recipe, const compose::Look& look);

}  // namespace zoom
