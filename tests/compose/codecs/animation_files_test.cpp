// Animated GIF and APNG files of moving emoticons, read back by readers of the tests' own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/codecs/animation_files.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "compose/emoticon/motion.h"
#include "compose/codecs/picture_files.h"
#include "tests/support/animation_reader.h"

namespace {

using compose::Frames;
using compose::Picture;
using compose::Recipe;
using testing_animation::Animation;

// Recipes with props, hands and none, in several motions, at the sizes people ask for.
const struct Case {
    Recipe recipe;
    int size;
} kCases[] = {
    {{7, 5, 10, 1}, 240}, {{8, 1, 8, 2}, 240},  {{17, 7, 16, 3}, 240}, {{29, 9, 15, 4}, 240}, {{2, 10, 22, 5}, 240},
    {{0, 0, 0, 6}, 240},  {{21, 3, 18, 7}, 240}, {{4, 2, 11, 7}, 24},   {{13, 4, 5, 4}, 24},   {{26, 6, 14, 2}, 16},
    {{18, 8, 1, 6}, 100}, {{10, 0, 20, 3}, 512},
};

// The engine's pixel as a GIF shows it: nothing under half opacity, the rest over white, opaque.
std::uint32_t OverWhite(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha < 128) return 0;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((pixel >> shift) & 0xFF) * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

// A GIF keeps 255 colours of the thousands a large moving emoticon has; the others take the
// nearest kept one. Measured over the cases: mean difference at most 2.2 (at 24 px, where moved
// edges blend most), largest 60. Transparency
// must match exactly: a pixel that should be clear and shows an older frame's colour is the fault
// disposal exists to prevent.
constexpr double kGifMeanTolerance = 3.0;
constexpr int kGifLargestTolerance = 64;

TEST(AnimatedGifTest, ReadsBackAsTheEnginesFramesOverWhite) {
    for (const Case& c : kCases) {
        const std::string code = compose::RecipeCode(c.recipe);
        SCOPED_TRACE(code + " at " + std::to_string(c.size));
        const Frames frames = compose::ComposeFrames(c.recipe, {c.size, false});
        ASSERT_GE(frames.size(), 8u);
        const vorlin::Bytes file = compose::EncodeAnimatedGif(frames);
        const Animation gif = testing_animation::ReadAnimatedGif(file);
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.width, c.size);
        EXPECT_EQ(gif.height, c.size);
        EXPECT_EQ(gif.loops, 0);  // forever
        ASSERT_EQ(gif.frames.size(), frames.size());
        double sum = 0;
        int largest = 0, wrongClear = 0;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const testing_animation::ShownFrame& shown = gif.frames[f];
            EXPECT_EQ(shown.delay, frames[f].delay);
            EXPECT_TRUE(shown.hasTransparency);
            EXPECT_TRUE(shown.disposal == 1 || shown.disposal == 2) << "frame " << f << " disposal " << shown.disposal;
            for (std::size_t i = 0; i < shown.shown.pixels.size(); ++i) {
                const std::uint32_t want = OverWhite(frames[f].picture.pixels[i]), got = shown.shown.pixels[i];
                if ((want >> 24) != (got >> 24)) {
                    ++wrongClear;
                    continue;
                }
                const int distance = ChannelDistance(want, got);
                sum += distance;
                largest = std::max(largest, distance);
            }
        }
        EXPECT_EQ(wrongClear, 0);
        EXPECT_LE(sum / (static_cast<double>(frames.size()) * c.size * c.size), kGifMeanTolerance);
        EXPECT_LE(largest, kGifLargestTolerance);
        if (c.size == 240) {
            EXPECT_LE(file.size(), 500u * 1024u);
        }
    }
}

Picture Square(int side, int left, int top, int width, std::uint32_t colour) {
    Picture picture;
    picture.width = picture.height = side;
    picture.pixels.assign(static_cast<std::size_t>(side) * side, 0);
    for (int y = top; y < top + width; ++y) {
        for (int x = left; x < left + width; ++x) picture.pixels[static_cast<std::size_t>(y) * side + x] = colour;
    }
    return picture;
}

// A square that moves, vanishes and comes back: pixels turning clear never keep a colour, the
// frames store only what changes, and delays under two hundredths become two.
TEST(AnimatedGifTest, PixelsTurningClearAreClearedAndUnchangedOnesNotStoredAgain) {
    Picture twoSquares = Square(40, 20, 20, 10, 0xFF0000FFu);
    for (int y = 5; y < 17; ++y) {
        for (int x = 2; x < 14; ++x) twoSquares.pixels[static_cast<std::size_t>(y) * 40 + x] = 0x80FF00FFu;
    }
    const Frames frames = {{Square(40, 2, 2, 10, 0xFFFF0000u), 1},  {Square(40, 20, 20, 10, 0xFF0000FFu), 5},
                           {Square(40, 20, 20, 10, 0xFF0000FFu), 7}, {twoSquares, 6},
                           {Square(40, 0, 0, 0, 0), 3},              {Square(40, 25, 5, 12, 0x70FF00FFu), 4}};
    const Animation gif = testing_animation::ReadAnimatedGif(compose::EncodeAnimatedGif(frames));
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), frames.size());
    const int delays[] = {2, 5, 7, 6, 3, 4};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(gif.frames[f].delay, delays[f]);
        for (std::size_t i = 0; i < frames[f].picture.pixels.size(); ++i) {
            ASSERT_EQ(gif.frames[f].shown.pixels[i], OverWhite(frames[f].picture.pixels[i])) << "frame " << f << " pixel " << i;
        }
    }
    // The third frame is the second again: it stores next to nothing.
    EXPECT_LE(gif.frames[2].width * gif.frames[2].height, 1);
    // The second stores the rectangle of both squares at most, not the whole screen.
    EXPECT_LE(gif.frames[1].width * gif.frames[1].height, 28 * 28);
}

TEST(AnimatedGifTest, KeepsAtMostTheColoursAskedFor) {
    Picture ramp;
    ramp.width = ramp.height = 32;
    for (int i = 0; i < 32 * 32; ++i) ramp.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 16381));
    for (int most : {2, 16, 255}) {
        const vorlin::Bytes file = compose::EncodeAnimatedGif({{ramp, 10}, {ramp, 10}}, most);
        const Animation gif = testing_animation::ReadAnimatedGif(file);
        ASSERT_EQ(gif.error, "");
        std::vector<std::uint32_t> colours(gif.frames[0].shown.pixels);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        EXPECT_LE(static_cast<int>(colours.size()), most);
        EXPECT_GE(static_cast<int>(colours.size()), std::min(most, 2));
    }
}

TEST(ApngTest, ReadsBackAsTheEnginesFramesExactly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(compose::RecipeCode(c.recipe) + " at " + std::to_string(c.size));
        const Frames frames = compose::ComposeFrames(c.recipe, {c.size, false});
        const Animation apng = testing_animation::ReadApng(compose::EncodeApng(frames));
        ASSERT_EQ(apng.error, "");
        EXPECT_EQ(apng.loops, 0);
        EXPECT_EQ(apng.declaredFrames, static_cast<int>(frames.size()));
        EXPECT_TRUE(apng.defaultImage.pixels == frames[0].picture.pixels);  // a plain PNG reader shows the still
        ASSERT_EQ(apng.frames.size(), frames.size());
        for (std::size_t f = 0; f < frames.size(); ++f) {
            EXPECT_EQ(apng.frames[f].delay, frames[f].delay);
            EXPECT_TRUE(apng.frames[f].shown.pixels == frames[f].picture.pixels) << "frame " << f;
        }
    }
}

TEST(EmoticonFileTest, StillRecipesWriteWhatTheyAlwaysWrote) {
    for (const Recipe& recipe : {Recipe{7, 3, 12, 0}, Recipe{0, 0, 0, 0}, Recipe{29, 10, 22, 0}}) {
        for (compose::ImageFormat format : {compose::ImageFormat::Png, compose::ImageFormat::Gif, compose::ImageFormat::Bmp}) {
            for (int size : {24, 240}) {
                EXPECT_EQ(compose::EncodeEmoticon(recipe, {size, false}, format),
                          compose::EncodePicture(compose::ComposeRecipe(recipe, size), format));
            }
        }
    }
}

TEST(EmoticonFileTest, MovingRecipesWriteTheirAnimationOrTheFirstFrame) {
    const Recipe recipe{7, 5, 10, 4};
    const compose::Look look{120, false};
    const Frames frames = compose::ComposeFrames(recipe, look);
    const vorlin::Bytes gif = compose::EncodeEmoticon(recipe, look, compose::ImageFormat::Gif);
    const vorlin::Bytes png = compose::EncodeEmoticon(recipe, look, compose::ImageFormat::Png);
    const vorlin::Bytes bmp = compose::EncodeEmoticon(recipe, look, compose::ImageFormat::Bmp);
    EXPECT_EQ(testing_animation::ReadAnimatedGif(gif).frames.size(), frames.size());
    EXPECT_EQ(testing_animation::ReadApng(png).frames.size(), frames.size());
    EXPECT_EQ(bmp, compose::EncodeBmp(compose::ComposeRecipe(recipe, 120)));
    EXPECT_TRUE(compose::EncodeEmoticon({7, 5, 10, 8}, look, compose::ImageFormat::Gif).empty());
    EXPECT_TRUE(compose::EncodeEmoticon(recipe, {600, false}, compose::ImageFormat::Gif).empty());
}

// Copy and drag carry a file and the still picture together: the same file, and the first frame
// it was made from.
TEST(EmoticonFileTest, TheFileWithItsFirstFrameIsTheSameFileAndItsStill) {
    const struct {
        Recipe recipe;
        compose::Look look;
    } cases[] = {{{7, 5, 10, 4}, {120, false}}, {{7, 3, 12, 1}, {240, true}}, {{7, 3, 12, 0}, {96, false}}, {{0, 0, 22, 0}, {48, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(compose::RecipeCode(c.recipe) + " at " + std::to_string(c.look.size));
        const compose::EmoticonFile made = compose::EncodeEmoticonWithFirstFrame(c.recipe, c.look, compose::ImageFormat::Gif);
        EXPECT_EQ(made.bytes, compose::EncodeEmoticon(c.recipe, c.look, compose::ImageFormat::Gif));
        const Frames frames = compose::ComposeFrames(c.recipe, c.look);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(made.firstFrame.width, c.look.size);
        EXPECT_TRUE(made.firstFrame.pixels == frames[0].picture.pixels);
    }
    EXPECT_TRUE(compose::EncodeEmoticonWithFirstFrame({7, 5, 10, 8}, {120, false}, compose::ImageFormat::Gif).bytes.empty());
}

}  // namespace
