// The white outline: a band of the right width around the shape, white, under the picture, smooth
// at its rim, and inside the canvas even when the picture fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/pictures/outline.h"

namespace {

using compose::Picture;

int AlphaOf(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }
bool IsWhite(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) >= 250 && ((pixel >> 8) & 0xFF) >= 250 && (pixel & 0xFF) >= 250;
}

Picture Blank(int side) {
    Picture picture;
    picture.width = picture.height = side;
    picture.pixels.assign(static_cast<std::size_t>(side) * side, 0u);
    return picture;
}

// An opaque dark-red square [from, to) × [from, to): hard edges on whole pixels, so the band's
// pixels are known from geometry alone.
Picture Square(int side, int from, int to) {
    Picture picture = Blank(side);
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x) picture.pixels[static_cast<std::size_t>(y) * side + x] = 0xFF802020u;
    }
    return picture;
}

// An opaque blue disc whose rim pixels are covered by the share of them inside the circle.
Picture Disc(int side, double radius) {
    Picture picture = Blank(side);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - centre, dy = y + (sy + 0.5) / 4 - centre;
                    inside += dx * dx + dy * dy <= radius * radius;
                }
            }
            if (inside > 0) {
                const std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(inside * 255.0 / 16));
                picture.pixels[static_cast<std::size_t>(y) * side + x] = (alpha << 24) | 0x2040C0u;
            }
        }
    }
    return picture;
}

int RingVisible(const Picture& picture) {
    int visible = 0;
    for (int i = 0; i < picture.width; ++i) {
        visible += AlphaOf(picture.At(i, 0)) != 0;
        visible += AlphaOf(picture.At(i, picture.height - 1)) != 0;
        visible += AlphaOf(picture.At(0, i)) != 0;
        visible += AlphaOf(picture.At(picture.width - 1, i)) != 0;
    }
    return visible;
}

TEST(OutlineTest, WidthIsProportionalToTheSizeAndNeverUnderOnePixel) {
    for (int size = compose::kMinOutputSize; size <= compose::kMaxOutputSize; ++size) {
        const int width = compose::OutlineWidth(size);
        EXPECT_GE(width, 1) << size;
        EXPECT_LE(std::abs(width - size / 120.0), 0.5 + (size < 120 ? 1.0 : 0.0)) << size;
        if (size > compose::kMinOutputSize) {
            EXPECT_GE(width, compose::OutlineWidth(size - 1)) << size;
        }
    }
    EXPECT_EQ(compose::OutlineWidth(240), 2);  // the stores' "about 2 px" at their 240-px size
}

// Around a square with hard edges every pixel within the width straight out from a side is fully
// white, the next one half covered (the band's soft rim), the one beyond untouched; the square
// itself keeps its colour.
TEST(OutlineTest, BandAroundASquareHasTheWidthOfItsSize) {
    const int sides[] = {24, 48, 240, 512};
    for (int side : sides) {
        SCOPED_TRACE("side " + std::to_string(side));
        const int width = compose::OutlineWidth(side);
        const int from = side / 4, to = side - side / 4;
        const Picture square = Square(side, from, to);
        const Picture outlined = compose::WithOutline(square);
        ASSERT_EQ(outlined.width, side);
        ASSERT_EQ(outlined.height, side);
        for (int along = from; along < to; along += std::max(1, (to - from) / 7)) {
            for (int out = 1; out <= width + 2; ++out) {
                const std::uint32_t sides4[] = {outlined.At(from - out, along), outlined.At(to - 1 + out, along),
                                                outlined.At(along, from - out), outlined.At(along, to - 1 + out)};
                for (std::uint32_t pixel : sides4) {
                    if (out <= width) {
                        EXPECT_EQ(AlphaOf(pixel), 255) << "at " << out << " outside";
                        EXPECT_TRUE(IsWhite(pixel)) << std::hex << pixel;
                    } else if (out == width + 1) {
                        EXPECT_NEAR(AlphaOf(pixel), 128, 2) << "at " << out << " outside";
                        EXPECT_TRUE(IsWhite(pixel)) << std::hex << pixel;
                    } else {
                        EXPECT_EQ(pixel, 0u) << "at " << out << " outside";
                    }
                }
            }
            EXPECT_EQ(outlined.At(along, from), square.At(along, from));
            EXPECT_EQ(outlined.At(to - 1, along), square.At(to - 1, along));
        }
    }
}

// Along every direction out of a disc the band reaches the width beyond the rim, and its rim is
// anti-aliased: partly covered white pixels, not a staircase of whole ones.
TEST(OutlineTest, BandAroundADiscIsRoundAndSmooth) {
    const int sides[] = {48, 240, 512};
    for (int side : sides) {
        SCOPED_TRACE("side " + std::to_string(side));
        const int width = compose::OutlineWidth(side);
        const double radius = side * 0.3;
        const Picture disc = Disc(side, radius);
        const Picture outlined = compose::WithOutline(disc);
        const double centre = side / 2.0;
        int partial = 0;
        for (int step = 0; step < 64; ++step) {
            const double angle = step * 2 * 3.14159265358979 / 64;
            // The farthest point of the ray whose pixel is at least half covered: the rim plus the width.
            double reach = 0;
            for (double r = radius - 1; r < radius + width + 3; r += 0.25) {
                const int x = static_cast<int>(std::floor(centre + r * std::cos(angle)));
                const int y = static_cast<int>(std::floor(centre + r * std::sin(angle)));
                const std::uint32_t before = disc.At(x, y), after = outlined.At(x, y);
                if (AlphaOf(after) >= 128) reach = r;
                if (AlphaOf(before) == 0 && AlphaOf(after) > 0) {
                    EXPECT_TRUE(IsWhite(after)) << std::hex << after;
                }
            }
            EXPECT_NEAR(reach, radius + width + 0.5, 1.0) << "direction " << step;
        }
        for (std::uint32_t pixel : outlined.pixels) partial += AlphaOf(pixel) > 0 && AlphaOf(pixel) < 255 && IsWhite(pixel);
        EXPECT_GT(partial, side / 2) << "the rim of the band is smoothed";
    }
}

// A picture that fills its canvas is shrunk, centred, just enough for the band and a clear pixel:
// nothing on the outermost ring, and no more room left than the width needs.
TEST(OutlineTest, APictureFillingTheCanvasIsShrunkJustEnough) {
    const int sides[] = {24, 240, 512};
    for (int side : sides) {
        SCOPED_TRACE("side " + std::to_string(side));
        const int width = compose::OutlineWidth(side);
        const Picture full = Square(side, 0, side);
        const Picture outlined = compose::WithOutline(full);
        ASSERT_EQ(outlined.width, side);
        EXPECT_EQ(RingVisible(outlined), 0);
        // The band starts one pixel in on each side and is white; the red is centred within it.
        int left = side, right = 0, redLeft = side, redRight = 0;
        const int middle = side / 2;
        for (int x = 0; x < side; ++x) {
            const std::uint32_t pixel = outlined.At(x, middle);
            if (AlphaOf(pixel) > 0) left = std::min(left, x), right = std::max(right, x);
            if (AlphaOf(pixel) == 255 && ((pixel >> 16) & 0xFF) < 200) redLeft = std::min(redLeft, x), redRight = std::max(redRight, x);
        }
        EXPECT_LE(left, 2);
        EXPECT_EQ(left, side - 1 - right) << "centred";
        EXPECT_LE(redLeft - left, width + 2);
        EXPECT_GE(redLeft - left, width);
        EXPECT_EQ(redLeft, side - 1 - redRight) << "centred";
        EXPECT_TRUE(IsWhite(outlined.At(left + 0, middle)) || AlphaOf(outlined.At(left, middle)) < 255);
    }
}

// The emoticon composed at a smaller size and laid centred on a canvas of the size, so that its
// band has room without shrinking.
Picture WithRoom(const compose::Recipe& recipe, int size) {
    const int inner = size - 2 * (compose::OutlineWidth(size) + 3);
    const Picture small = compose::ComposeRecipe(recipe, inner);
    Picture picture = Blank(size);
    const int offset = (size - inner) / 2;
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) picture.pixels[static_cast<std::size_t>(y + offset) * size + x + offset] = small.At(x, y);
    }
    return picture;
}

const compose::Recipe kEmoticons[] = {{0, 0, 0}, {7, 3, 12}, {29, 10, 22}, {13, 4, 5}, {21, 5, 17}};
const int kSizes[] = {24, 120, 240, 512};

// With room around it, white appears just outside an emoticon's shape, its opaque pixels stay as
// they were (the band lies under them), and nothing reaches the edge.
TEST(OutlineTest, EmoticonsWithRoomKeepTheirPixelsOverTheBand) {
    for (const compose::Recipe& recipe : kEmoticons) {
        for (int size : kSizes) {
            SCOPED_TRACE(compose::RecipeCode(recipe) + " at " + std::to_string(size));
            const Picture plain = WithRoom(recipe, size);
            ASSERT_EQ(compose::OutlineInnerSide(plain), size);
            const Picture outlined = compose::WithOutline(plain);
            ASSERT_EQ(outlined.width, size);
            EXPECT_EQ(RingVisible(outlined), 0);
            double added = 0;
            int kept = 0, opaque = 0;
            for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
                const std::uint32_t before = plain.pixels[i], after = outlined.pixels[i];
                added += (AlphaOf(after) - AlphaOf(before)) / 255.0;
                if (AlphaOf(before) == 0 && AlphaOf(after) > 0) {
                    EXPECT_TRUE(IsWhite(after)) << std::hex << after;
                }
                if (AlphaOf(before) == 255) {
                    ++opaque;
                    kept += after == before;
                }
                EXPECT_GE(AlphaOf(after), AlphaOf(before));
            }
            // The band's area: its width along the shape's rim, which is longer than twice the side.
            EXPECT_GT(added, 2.0 * compose::OutlineWidth(size) * (size - 2 * (compose::OutlineWidth(size) + 3)));
            EXPECT_EQ(kept, opaque);
        }
    }
}

// Emoticons as composed (they come close to the edge) are shrunk to fit: nothing on the outermost
// ring, and seen from outside, each row and column begins and ends in white.
TEST(OutlineTest, EmoticonsAsComposedAreOutlinedInsideTheCanvas) {
    for (const compose::Recipe& recipe : kEmoticons) {
        for (int size : kSizes) {
            SCOPED_TRACE(compose::RecipeCode(recipe) + " at " + std::to_string(size));
            const Picture plain = compose::ComposeRecipe(recipe, size);
            const Picture outlined = compose::WithOutline(plain);
            ASSERT_EQ(outlined.width, size);
            EXPECT_EQ(RingVisible(outlined), 0);
            EXPECT_TRUE(outlined.pixels == compose::WithOutline(plain).pixels) << "the same call gives the same pixels";
            int outer = 0, white = 0;
            for (int line = 0; line < size; ++line) {
                for (int direction = 0; direction < 4; ++direction) {
                    for (int step = 0; step < size; ++step) {
                        const int along = direction % 2 == 0 ? step : size - 1 - step;
                        const std::uint32_t pixel = direction < 2 ? outlined.At(along, line) : outlined.At(line, along);
                        if (AlphaOf(pixel) == 0) continue;
                        ++outer;
                        white += IsWhite(pixel);
                        break;
                    }
                }
            }
            EXPECT_GT(outer, size);
            EXPECT_GE(white, outer * 9 / 10);
        }
    }
}

TEST(OutlineTest, FramesOfALoopShareOneSize) {
    // One frame fits, the other fills the canvas: both are shrunk alike.
    compose::Frames frames(2);
    frames[0].picture = Square(240, 60, 180);
    frames[0].delay = 10;
    frames[1].picture = Square(240, 0, 240);
    frames[1].delay = 10;
    const int inner = compose::OutlineInnerSide(frames[1].picture);
    ASSERT_LT(inner, 240);
    const Picture alone = compose::WithOutline(frames[0].picture);
    compose::AddOutline(frames);
    EXPECT_EQ(RingVisible(frames[1].picture), 0);
    EXPECT_TRUE(frames[0].picture.pixels == compose::WithOutline(Square(240, 60, 180), inner).pixels);
    EXPECT_FALSE(frames[0].picture.pixels == alone.pixels) << "the fitting frame was shrunk with the other";
    EXPECT_EQ(frames[0].delay, 10);
}

}  // namespace
