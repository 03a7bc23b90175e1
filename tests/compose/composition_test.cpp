// Composition: the engine's emoticon equals the catalogue's layers blended independently.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compose/composition.h"
#include "compose/part_catalogue.h"
#include "platform_pictures.h"

namespace {

using compose::Layer;
using compose::Picture;
using compose::Recipe;

// Straight-alpha colour in 0–1 floating point, for a reference blend that shares no code with the engine.
struct Colour {
    // Each channel runs 0 to 1; a default Colour is fully transparent black.
    double r = 0, g = 0, b = 0, a = 0;
};

// Alpha is the top byte of the packed pixel, then red, green and blue from high to low.
Colour ColourOf(std::uint32_t pixel) {
    return {((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0, (pixel >> 24) / 255.0};
}

// The "over" rule on straight colours.
Colour Over(const Colour& top, const Colour& bottom) {
    Colour out;
    out.a = top.a + bottom.a * (1 - top.a);
    // Two transparent colours give zero alpha, and returning all zeros avoids dividing by it.
    if (out.a <= 0) return Colour{};
    // Each channel is the alpha-weighted mix divided by the result's alpha; half-transparent white
    // over opaque black gives alpha 1 and channels 0.5.
    auto channel = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / out.a; };
    out.r = channel(top.r, bottom.r);
    out.g = channel(top.g, bottom.g);
    out.b = channel(top.b, bottom.b);
    return out;
}

// The catalogue's 24-px PNGs of the recipe, decoded by GDI+ and blended face, gesture, eyes.
std::vector<Colour> ReferenceBlend(const Recipe& recipe) {
    // The canvas starts fully transparent, 24 × 24 in row order.
    std::vector<Colour> canvas(24 * 24);
    const struct {
        Layer layer;
        int index;
    } layers[] = {{Layer::Face, recipe.face}, {Layer::Gesture, recipe.gesture}, {Layer::Eyes, recipe.eyes}};
    for (const auto& entry : layers) {
        const compose::PartLookup part = compose::LookUpPart(entry.layer, entry.index);
        // A hidden layer adds nothing to the blend.
        if (part.kind == compose::PartKind::HideLayer) continue;
        const Picture decoded = testing_pictures::DecodeWithPlatform(part.image);
        EXPECT_EQ(decoded.width, 24);
        // An empty result then fails the size assertion in the caller.
        if (decoded.width != 24 || decoded.height != 24) return {};
        for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = Over(ColourOf(decoded.pixels[i]), canvas[i]);
    }
    return canvas;
}

// Rounds to the nearest 0–255 value; 0.5 gives 127.5, which lround makes 128.
int Byte(double unit) {
    return static_cast<int>(std::lround(unit * 255));
}

class CompositionTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests, since every reference picture is decoded by the
    // platform.
    static void SetUpTestSuite() { testing_pictures::StartPlatformDecoding(); }
};

// Every gesture, "不使用" included, with the first and last eyes and faces and some between.
const Recipe kRecipes[] = {
    {0, 0, 0},   {29, 0, 22}, {0, 1, 22},  {29, 2, 0},  {7, 3, 12},  {13, 4, 5},
    {21, 5, 17}, {3, 6, 9},   {18, 7, 1},  {26, 8, 14}, {9, 9, 20},  {29, 10, 22},
    {0, 10, 0},  {15, 3, 22}, {29, 1, 11},
};

TEST_F(CompositionTest, TwentyFourPixelsEqualTheCataloguePartsBlended) {
    for (const Recipe& recipe : kRecipes) {
        const std::string code = compose::RecipeCode(recipe);
        SCOPED_TRACE(code);
        const Picture picture = compose::ComposeRecipe(recipe, 24);
        ASSERT_EQ(picture.width, 24);
        ASSERT_EQ(picture.height, 24);
        ASSERT_EQ(picture.pixels.size(), 576u);
        const std::vector<Colour> expected = ReferenceBlend(recipe);
        ASSERT_EQ(expected.size(), 576u);
        int opaque = 0, differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::uint32_t got = picture.pixels[i];
            // Compared in 0–255 units, so the engine may be one off per channel from rounding.
            const int alpha = Byte(expected[i].a);
            opaque += alpha == 255;
            if (alpha == 0) {
                EXPECT_EQ(got, 0u) << "pixel " << i;  // fully transparent carries no colour
                continue;
            }
            const int channels[4][2] = {{static_cast<int>(got >> 24), alpha},
                                        {static_cast<int>((got >> 16) & 0xFF), Byte(expected[i].r)},
                                        {static_cast<int>((got >> 8) & 0xFF), Byte(expected[i].g)},
                                        {static_cast<int>(got & 0xFF), Byte(expected[i].b)}};
            for (const auto& channel : channels) {
                EXPECT_NEAR(channel[0], channel[1], 1) << "pixel " << i;
                // Counts every off-by-one channel across the picture.
                differing += channel[0] != channel[1];
            }
        }
        EXPECT_GT(opaque, 300);  // the face disc is there
        EXPECT_LT(differing, 20);  // ±1 is rounding, not a habit
    }
}

// Recipes list eyes, gesture, face, so these two differ only in the gesture, and gesture 0 is the
// empty one.
TEST_F(CompositionTest, LayersLieInTheirOrder) {
    // Where the eyes are opaque they hide the face; the gesture lies between.
    const Picture withHands = compose::ComposeRecipe({4, 9, 0}, 24);
    const Picture withoutHands = compose::ComposeRecipe({4, 0, 0}, 24);
    const Picture faceOnly = testing_pictures::DecodeWithPlatform(compose::LookUpPart(Layer::Face, 0).image);
    const Picture eyes = testing_pictures::DecodeWithPlatform(compose::LookUpPart(Layer::Eyes, 4).image);
    const Picture hands = testing_pictures::DecodeWithPlatform(compose::LookUpPart(Layer::Gesture, 9).image);
    ASSERT_EQ(faceOnly.pixels.size(), 576u);
    ASSERT_EQ(eyes.pixels.size(), 576u);
    ASSERT_EQ(hands.pixels.size(), 576u);
    int eyesOnTop = 0, handsOverFace = 0, noHandsNoChange = 0;
    for (std::size_t i = 0; i < 576; ++i) {
        // Partly transparent eye or hand pixels fall through all three branches and go unchecked.
        if ((eyes.pixels[i] >> 24) == 255) {
            EXPECT_EQ(withHands.pixels[i], eyes.pixels[i]) << i;
            ++eyesOnTop;
        } else if ((eyes.pixels[i] >> 24) == 0 && (hands.pixels[i] >> 24) == 255) {
            EXPECT_EQ(withHands.pixels[i], hands.pixels[i]) << i;
            ++handsOverFace;
        } else if ((eyes.pixels[i] >> 24) == 0 && (hands.pixels[i] >> 24) == 0) {
            EXPECT_EQ(withHands.pixels[i], withoutHands.pixels[i]) << i;
            if ((faceOnly.pixels[i] >> 24) == 255) {
                EXPECT_EQ(withoutHands.pixels[i], faceOnly.pixels[i]) << i;
            }
            ++noHandsNoChange;
        }
    }
    // The minimum counts make sure each branch actually ran.
    EXPECT_GT(eyesOnTop, 10);
    EXPECT_GT(handsOverFace, 10);
    EXPECT_GT(noHandsNoChange, 200);
}

// The first four cases put one recipe index out of range; the rest keep the recipe valid and ask
// for a size outside 16 to 512.
TEST_F(CompositionTest, InvalidRecipeOrSizeGivesNothing) {
    const struct {
        Recipe recipe;
        int size;
    } cases[] = {{{30, 0, 0}, 24}, {{0, 11, 0}, 24}, {{0, 0, 23}, 24}, {{-1, 0, 0}, 24},
                 {{0, 0, 0}, 15},  {{0, 0, 0}, 513}, {{0, 0, 0}, 0},   {{0, 0, 0}, -24}};
    for (const auto& c : cases) {
        const Picture picture = compose::ComposeRecipe(c.recipe, c.size);
        EXPECT_TRUE(picture.empty()) << compose::RecipeCode(c.recipe) << " " << c.size;
        EXPECT_TRUE(picture.pixels.empty());
    }
    // These bounds are accepted while 15 and 513 above are not.
    EXPECT_TRUE(compose::IsValidOutputSize(16));
    EXPECT_TRUE(compose::IsValidOutputSize(512));
}

}  // namespace
