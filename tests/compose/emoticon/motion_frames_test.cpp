// Moving emoticons: each motion's frames start from the still, move, stay inside the canvas and
// animate the props the parts carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/emoticon/frames.h"
#include "compose/pictures/layer_transform.h"
#include "compose/emoticon/motion.h"
#include "compose/parts/motion_parts.h"
#include "compose/pictures/outline.h"

namespace {

using compose::Frames;
using compose::Picture;
using compose::Recipe;

// Every gesture (and none), the eyes with Z's (07), tears (08), a headband reaching the edge (17),
// streaks and sweat (21), fright lines (29), hearts (02), sunglasses (04), and faces with sweat
// (15, 18), a kiss (22) and others.
const Recipe kRecipes[] = {
    {0, 0, 0},   {7, 0, 7},   {7, 5, 10},  {8, 1, 8},   {17, 7, 16}, {21, 3, 18}, {29, 9, 15},
    {2, 10, 22}, {4, 2, 11},  {13, 4, 5},  {26, 6, 14}, {18, 8, 1},  {29, 0, 22}, {10, 5, 20},
};

const int kSizes[] = {24, 240, 16, 100, 512};

Recipe WithMotion(Recipe recipe, int motion) {
    recipe.motion = motion;
    return recipe;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

// The number of pixels that differ by more than `by` in some channel.
int PixelsApart(const Picture& a, const Picture& b, int by) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        count += LargestChannelDifference(a.pixels[i], b.pixels[i]) > by;
    }
    return count;
}

TEST(MotionFramesTest, EachMotionLoopsAboutASecondInEightToTwentyFourFrames) {
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        SCOPED_TRACE(compose::MotionName(motion));
        const Frames frames = compose::ComposeFrames(WithMotion(kRecipes[2], motion), {48, false});
        if (motion == 0) {
            EXPECT_EQ(frames.size(), 1u);
            continue;
        }
        EXPECT_GE(frames.size(), 8u);
        EXPECT_LE(frames.size(), 24u);
        int hundredths = 0;
        for (const compose::Frame& frame : frames) {
            EXPECT_GE(frame.delay, 2);
            hundredths += frame.delay;
        }
        EXPECT_GE(hundredths, 90);
        EXPECT_LE(hundredths, 200);
    }
}

TEST(MotionFramesTest, FirstFrameOfEveryMotionIsTheStillPicture) {
    for (const Recipe& recipe : kRecipes) {
        for (int size : kSizes) {
            const Picture still = compose::ComposeRecipe(recipe, size);
            ASSERT_EQ(still.width, size);
            for (int motion = 0; motion < compose::kMotionCount; ++motion) {
                const Recipe moving = WithMotion(recipe, motion);
                SCOPED_TRACE(compose::RecipeCode(moving) + " at " + std::to_string(size));
                const Frames frames = compose::ComposeFrames(moving, {size, false});
                ASSERT_FALSE(frames.empty());
                const Picture& first = frames[0].picture;
                ASSERT_EQ(first.width, size);
                ASSERT_EQ(first.height, size);
                EXPECT_EQ(PixelsApart(first, still, 1), 0);
                for (const compose::Frame& frame : frames) {
                    EXPECT_EQ(frame.picture.width, size);
                    EXPECT_EQ(frame.picture.pixels.size(), static_cast<std::size_t>(size) * size);
                }
            }
        }
    }
}

TEST(MotionFramesTest, EveryMotionMovesSomethingVisibly) {
    for (const Recipe& recipe : kRecipes) {
        for (int size : {24, 240}) {
            for (int motion = 1; motion < compose::kMotionCount; ++motion) {
                const Recipe moving = WithMotion(recipe, motion);
                SCOPED_TRACE(compose::RecipeCode(moving) + " at " + std::to_string(size));
                const Frames frames = compose::ComposeFrames(moving, {size, false});
                int most = 0;
                for (const compose::Frame& frame : frames) most = std::max(most, PixelsApart(frame.picture, frames[0].picture, 32));
                // At least a hundredth of the picture changes clearly in some frame.
                EXPECT_GE(most, size * size / 100);
            }
        }
    }
}

// Whether any pixel of the ring's side (0 top, 1 bottom, 2 left, 3 right) meets the test.
template <typename Test>
bool SideHas(const Picture& picture, int side, Test test) {
    const int last = picture.width - 1;
    for (int i = 0; i <= last; ++i) {
        const int x = side == 2 ? 0 : side == 3 ? last : i;
        const int y = side == 0 ? 0 : side == 1 ? last : i;
        if (test(picture.At(x, y) >> 24)) return true;
    }
    return false;
}

// Nothing is newly cut by the canvas's border: a side of the outermost ring that the still leaves
// clear stays clear of opaque pixels in every frame. (Where the still itself reaches the border,
// as arms coming in from below do, its content may move along that side.)
void ExpectInsideCanvas(const Recipe& recipe, int size) {
    const Frames frames = compose::ComposeFrames(recipe, {size, false});
    ASSERT_FALSE(frames.empty());
    for (int side = 0; side < 4; ++side) {
        if (SideHas(frames[0].picture, side, [](std::uint32_t alpha) { return alpha > 0; })) continue;
        for (std::size_t f = 1; f < frames.size(); ++f) {
            EXPECT_FALSE(SideHas(frames[f].picture, side, [](std::uint32_t alpha) { return alpha >= 128; }))
                << compose::RecipeCode(recipe) << " at " << size << ": frame " << f << " reaches side " << side;
        }
    }
}

TEST(MotionFramesTest, EveryRecipeInEveryMotionStaysInsideTheCanvasAtTwentyFourPixels) {
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ++ordinal) {
        for (int motion = 1; motion < compose::kMotionCount; ++motion) {
            ExpectInsideCanvas(WithMotion(compose::RecipeAt(ordinal), motion), 24);
        }
        if (HasFailure()) return;  // one broken recipe is enough to read
    }
}

TEST(MotionFramesTest, MovingRecipesStayInsideTheCanvasAtOtherSizes) {
    for (const Recipe& recipe : kRecipes) {
        for (int size : {16, 48, 240, 512}) {
            for (int motion = 1; motion < compose::kMotionCount; ++motion) ExpectInsideCanvas(WithMotion(recipe, motion), size);
        }
    }
}

// The parts that carry a prop, each in a recipe whose other parts do not move it in the wave
// (the hands of 再见 move alone) and the blink (only the eyes move): whatever moves in the box of
// the prop there is the prop's own animation.
TEST(MotionFramesTest, PropsAnimateInEveryMotion) {
    const struct {
        compose::Layer layer;
        int index;
        Recipe recipe;
    } kProps[] = {
        {compose::Layer::Eyes, 7, {7, 5, 10}},     {compose::Layer::Eyes, 8, {8, 5, 10}},
        {compose::Layer::Eyes, 21, {21, 5, 10}},   {compose::Layer::Eyes, 29, {29, 5, 10}},
        {compose::Layer::Eyes, 2, {2, 5, 10}},     {compose::Layer::Gesture, 3, {10, 3, 10}},
        {compose::Layer::Face, 15, {10, 5, 15}},   {compose::Layer::Face, 18, {10, 5, 18}},
    };
    constexpr int kSize = 240;
    for (const auto& prop : kProps) {
        const compose::PartTraits traits = compose::TraitsOf(prop.layer, prop.index);
        ASSERT_NE(traits.prop, compose::PropKind::None) << compose::RecipeCode(prop.recipe);
        const compose::DecodedPart* drawing =
            compose::FindMotionPiece(prop.layer, prop.index, compose::Piece::Prop, compose::PartResolution::High);
        ASSERT_NE(drawing, nullptr) << compose::RecipeCode(prop.recipe) << " has no drawing of its prop";
        const compose::Box box = compose::ContentBox(*drawing);
        for (int motion = 1; motion < compose::kMotionCount; ++motion) {
            const Recipe moving = WithMotion(prop.recipe, motion);
            const Frames frames = compose::ComposeFrames(moving, {kSize, false});
            int most = 0, inBox = 0;
            for (const compose::Frame& frame : frames) {
                int changed = 0;
                inBox = 0;
                for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y) {
                    for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
                        ++inBox;
                        changed += LargestChannelDifference(frame.picture.At(x, y), frames[0].picture.At(x, y)) > 32;
                    }
                }
                most = std::max(most, changed);
            }
            // A tenth of the prop's box changes clearly in some frame.
            EXPECT_GE(most, inBox / 10) << compose::RecipeCode(moving);
        }
    }
}

// Whether a viewer sees the pixel, laid over white, as the dull yellow-olive that blue half faded
// over the yellow face makes: hue 40–75°, saturation 0.2–0.55, and dull (value under 0.9), which
// the faces' bright pale-yellow shine is not.
bool LooksBlueOverYellow(std::uint32_t pixel) {
    const double alpha = (pixel >> 24) / 255.0;
    double rgb[3];
    for (int c = 0; c < 3; ++c) {
        const double channel = ((pixel >> (16 - 8 * c)) & 0xFF) / 255.0;
        rgb[c] = channel * alpha + (1 - alpha);
    }
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high <= 0 || high >= 0.9 || high == low) return false;
    const double saturation = (high - low) / high;
    double hue = 0;
    if (high == r) {
        hue = 60 * (g - b) / (high - low);
    } else if (high == g) {
        hue = 60 * (2 + (b - r) / (high - low));
    } else {
        hue = 60 * (4 + (r - g) / (high - low));
    }
    if (hue < 0) hue += 360;
    return hue >= 40 && hue <= 75 && saturation >= 0.2 && saturation <= 0.55;
}

int BlueOverYellowPixels(const Picture& picture) {
    return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), LooksBlueOverYellow));
}

// Tears and sweat move as drops: whatever the motion, no frame shows them half faded over the
// face, where blue and yellow mix into an olive stain that the still does not have.
TEST(MotionFramesTest, TearsAndSweatNeverStainTheFace) {
    // Tears (eyes 08) and sweat (eyes 21, faces 15 and 18) with plain other layers, and both
    // together with hands.
    const Recipe kWet[] = {{8, 0, 3}, {21, 0, 3}, {0, 0, 15}, {0, 0, 18}, {8, 5, 18}, {21, 7, 15}};
    constexpr int kSize = 240;
    for (const Recipe& recipe : kWet) {
        const int still = BlueOverYellowPixels(compose::ComposeRecipe(recipe, kSize));
        for (int motion = 1; motion < compose::kMotionCount; ++motion) {
            const Recipe moving = WithMotion(recipe, motion);
            const Frames frames = compose::ComposeFrames(moving, {kSize, false});
            int most = 0;
            std::size_t worst = 0;
            for (std::size_t f = 1; f < frames.size(); ++f) {
                const int added = BlueOverYellowPixels(frames[f].picture) - still;
                if (added > most) {
                    most = added;
                    worst = f;
                }
            }
            EXPECT_LE(most, 300) << compose::RecipeCode(moving) << ": frame " << worst << " has " << most
                                 << " olive pixels more than the still";
        }
    }
}

TEST(MotionFramesTest, FramesAreTheSameEveryTime) {
    for (int motion = 1; motion < compose::kMotionCount; ++motion) {
        const Recipe recipe = WithMotion(kRecipes[4], motion);
        const Frames first = compose::ComposeFrames(recipe, {120, false});
        const Frames again = compose::ComposeFrames(recipe, {120, false});
        ASSERT_EQ(first.size(), again.size());
        for (std::size_t f = 0; f < first.size(); ++f) {
            EXPECT_TRUE(first[f].picture.pixels == again[f].picture.pixels) << compose::MotionName(motion) << " frame " << f;
            EXPECT_EQ(first[f].delay, again[f].delay);
        }
    }
}

TEST(MotionFramesTest, AnOutlineGoesRoundEveryFrame) {
    for (const Recipe& recipe : {Recipe{7, 3, 15, 0}, Recipe{7, 3, 15, 4}, Recipe{8, 5, 18, 7}}) {
        for (int size : {24, 240}) {
            SCOPED_TRACE(compose::RecipeCode(recipe) + " at " + std::to_string(size));
            Frames expected = compose::ComposeFrames(recipe, {size, false});
            compose::AddOutline(expected);
            const Frames outlined = compose::ComposeFrames(recipe, {size, true});
            ASSERT_EQ(outlined.size(), expected.size());
            for (std::size_t f = 0; f < expected.size(); ++f) {
                EXPECT_TRUE(outlined[f].picture.pixels == expected[f].picture.pixels) << "frame " << f;
                EXPECT_EQ(outlined[f].delay, expected[f].delay);
            }
        }
    }
}

TEST(MotionFramesTest, InvalidRecipesAndSizesGiveNoFrames) {
    EXPECT_TRUE(compose::ComposeFrames({30, 0, 0, 1}, {120, false}).empty());
    EXPECT_TRUE(compose::ComposeFrames({0, 0, 0, 8}, {120, false}).empty());
    EXPECT_TRUE(compose::ComposeFrames({0, 0, 0, 1}, {15, false}).empty());
    EXPECT_TRUE(compose::ComposeFrames({0, 0, 0, 1}, {513, false}).empty());
}

}  // namespace
