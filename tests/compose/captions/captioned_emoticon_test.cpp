// Emoticons with their captions: the caption still and whole at the bottom of every frame, the
// emoticon moving in the room above it and never under it, every file and the still picture with
// the words, the same bytes every time; no words under 96 px; no file at all when the letters
// cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "compose/captions/caption_drawing.h"
#include "compose/captions/glyph_source.h"
#include "compose/codecs/picture_files.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "compose/emoticon/motion.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using compose::CaptionStyle;
using compose::Frames;
using compose::ImageFormat;
using compose::Look;
using compose::Picture;
using compose::Recipe;
using testing_support::InstalledGlyphs;
using testing_support::SyntheticGlyphs;

// Takes the recipe by value, so the shared kRecipes entries are never changed. In these tests
// motion 0 gives a still, and other motions give moving recipes.
Recipe Captioned(Recipe recipe, int motion, const char* caption) {
    recipe.motion = motion;
    recipe.caption = caption;
    return recipe;
}

// The same recipe with an empty caption. The tests compare against it in three ways: its frame
// count, the emoticon's extent before any room was made for words, and, under 96 px, byte-equal
// files.
Recipe Wordless(Recipe recipe) {
    recipe.caption.clear();
    return recipe;
}

// Member order matters: installed_ is built from the address of glyphs_, which is declared first
// and so is constructed first. Each test therefore starts with the fixture's synthetic glyphs
// installed.
class CaptionedEmoticonTest : public ::testing::Test {
protected:
    SyntheticGlyphs glyphs_;
    InstalledGlyphs installed_{&glyphs_};

    // Draws the caption alone, from the look's size and caption style only, so the outline flag
    // cannot change the layer. EXPECT is used instead of ASSERT because gtest's ASSERT cannot
    // appear in a function that returns a value.
    compose::CaptionLayer LayerFor(const Recipe& recipe, const Look& look) {
        compose::CaptionLayer layer;
        EXPECT_TRUE(compose::DrawCaption(recipe.caption, look.size, look.captionStyle, glyphs_, layer));
        return layer;
    }
};

// The rows [first, end) of the frames' visible pixels above the row `below`, and their columns.
struct Extent {
    // Starts inverted, so the first visible pixel sets all four sides. With no visible pixel the
    // extent stays inverted and its width and height come out negative.
    int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
};

// Takes the union over all frames of every pixel with nonzero alpha in rows 0 to below-1. Right
// and bottom are one past the last pixel: a lone pixel at (5, 7) gives left 5, right 6, top 7 and
// bottom 8.
Extent VisibleAbove(const Frames& frames, int below) {
    Extent extent;
    for (const compose::Frame& frame : frames) {
        for (int y = 0; y < below; ++y) {
            for (int x = 0; x < frame.picture.width; ++x) {
                // Alpha is the top byte of the pixel.
                if ((frame.picture.At(x, y) >> 24) == 0) continue;
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x + 1);
                extent.top = std::min(extent.top, y);
                extent.bottom = std::max(extent.bottom, y + 1);
            }
        }
    }
    return extent;
}

// Hands in from below (07-03-12), none (29-00-18), a headband to the edge (17-03-16), two hands
// over the face (20-07-09).
const Recipe kRecipes[] = {{7, 3, 12}, {29, 0, 18}, {17, 3, 16}, {20, 7, 9}};

// Each case composes the captioned frames, the wordless frames, and the caption laid alone on a
// clear picture of the same size. The caption rows must match the lone caption exactly, and the
// rows above must hold the emoticon, scaled the same way across and down.
TEST_F(CaptionedEmoticonTest, EveryFrameShowsTheWholeCaptionAndTheEmoticonAboveIt) {
    const struct {
        Recipe recipe;
        Look look;
    } cases[] = {
        {Captioned(kRecipes[0], 0, "好的"), {240, false, CaptionStyle::DarkOnWhite}},
        {Captioned(kRecipes[1], 4, "晚安"), {240, false, CaptionStyle::WhiteOnDark}},
        {Captioned(kRecipes[2], 2, "我太难了"), {120, false, CaptionStyle::RedOnWhite}},
        {Captioned(kRecipes[3], 7, "好好学习天天向上今天也要开开心心"), {96, false, CaptionStyle::DarkOnWhite}},
        {Captioned(kRecipes[0], 5, "收到收到"), {240, true, CaptionStyle::DarkOnWhite}},
        {Captioned(kRecipes[3], 0, "OK"), {512, true, CaptionStyle::RedOnWhite}},
        {Captioned(kRecipes[1], 1, "哈哈哈"), {120, true, CaptionStyle::WhiteOnDark}},
        {Captioned(kRecipes[2], 3, "加油"), {96, false, CaptionStyle::DarkOnWhite}},
        {Captioned(kRecipes[2], 6, "爱你"), {240, false, CaptionStyle::RedOnWhite}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(compose::RecipeCode(c.recipe) + " at " + std::to_string(c.look.size) + (c.look.outline ? " outlined" : ""));
        const int size = c.look.size;
        const Frames frames = compose::ComposeFrames(c.recipe, c.look);
        const Frames wordless = compose::ComposeFrames(Wordless(c.recipe), c.look);
        // The caption must not change how many frames the motion has.
        ASSERT_EQ(frames.size(), wordless.size());
        const compose::CaptionLayer layer = LayerFor(c.recipe, c.look);
        // A fully clear size-by-size picture carrying only the caption. It is the reference that
        // every frame's caption band must equal pixel for pixel.
        Picture alone;
        alone.width = alone.height = size;
        alone.pixels.assign(static_cast<std::size_t>(size) * size, 0u);
        compose::LayCaption(layer, alone);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const Picture& picture = frames[f].picture;
            ASSERT_EQ(picture.width, size);
            // From the caption's first row down: the caption and nothing else, the same in every frame.
            const auto band = static_cast<std::ptrdiff_t>(layer.top) * size;
            ASSERT_TRUE(std::equal(picture.pixels.begin() + band, picture.pixels.end(), alone.pixels.begin() + band))
                << "frame " << f;
        }
        // The emoticon whole above it: shrunk alike across and down, its lowest pixels just above
        // the caption when it had to make room.
        const Extent before = VisibleAbove(wordless, size), after = VisibleAbove(frames, layer.top);
        const int beforeWidth = before.right - before.left, beforeHeight = before.bottom - before.top;
        const int afterWidth = after.right - after.left, afterHeight = after.bottom - after.top;
        EXPECT_LE(afterHeight, beforeHeight);
        EXPECT_GT(afterHeight, 0);
        // Equal width-to-height ratios within 0.04 mean the shrinking kept the proportions.
        EXPECT_NEAR(static_cast<double>(afterWidth) / afterHeight, static_cast<double>(beforeWidth) / beforeHeight, 0.04);
        // Row 0 stays clear in every frame.
        EXPECT_GE(after.top, 1);
        // Only a wordless emoticon that reached into the caption rows had to shrink. Its bottom
        // must then come within size/20 rows of the caption, which is 12 rows at 240.
        if (before.bottom > layer.top) {
            EXPECT_GE(after.bottom, layer.top - size / 20) << "shrunk more than needed";
        }
        // The gap between the left and right margins may grow by at most 2 px, so the emoticon
        // stays as centred as it was without words.
        EXPECT_LE(std::abs(after.left - (size - after.right)), std::abs(before.left - (size - before.right)) + 2);
    }
}

TEST_F(CaptionedEmoticonTest, TheOutlineGoesRoundTheEmoticonOnly) {
    const Recipe recipe = Captioned(kRecipes[1], 0, "好的");
    const Look plain{240, false, CaptionStyle::WhiteOnDark}, outlined{240, true, CaptionStyle::WhiteOnDark};
    // Either look gives this row, since the caption layer depends only on size and caption style.
    const int top = LayerFor(recipe, outlined).top;
    auto whiteAbove = [&](const Picture& picture) {
        int count = 0;
        // Counts opaque pure white pixels in the rows above the caption. The outline must add more
        // than 300 of them there.
        for (int i = 0; i < top * picture.width; ++i) count += picture.pixels[static_cast<std::size_t>(i)] == 0xFFFFFFFFu;
        return count;
    };
    const Picture withBand = compose::ComposeRecipe(recipe, outlined);
    const Picture without = compose::ComposeRecipe(recipe, plain);
    EXPECT_GT(whiteAbove(withBand), whiteAbove(without) + 300);
    // The caption's rows are the caption's alone in both (the test above compares them exactly).
    const auto band = static_cast<std::ptrdiff_t>(top) * 240;
    // The outline leaves the caption rows byte-for-byte unchanged.
    EXPECT_TRUE(std::equal(withBand.pixels.begin() + band, withBand.pixels.end(), without.pixels.begin() + band));
}

TEST_F(CaptionedEmoticonTest, TheStillAndTheFirstFrameAreThePicturesTheFilesHold) {
    const Look look{240, false, CaptionStyle::RedOnWhite};
    const Recipe still = Captioned(kRecipes[0], 0, "收到");
    const Picture picture = compose::ComposeRecipe(still, look);
    // The still must exist, equal the first frame, and be exactly what the PNG and BMP files
    // encode.
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(compose::ComposeFrames(still, look)[0].picture.pixels == picture.pixels);
    EXPECT_EQ(compose::EncodeEmoticon(still, look, ImageFormat::Png), compose::EncodePng(picture));
    EXPECT_EQ(compose::EncodeEmoticon(still, look, ImageFormat::Bmp), compose::EncodeBmp(picture));
    // The captioned still differs from the wordless one, so the words really reached the picture.
    EXPECT_FALSE(picture.pixels == compose::ComposeRecipe(Wordless(still), 240).pixels);

    const Recipe moving = Captioned(kRecipes[0], 4, "收到");
    // The combined call must give the same bytes as the plain call, plus the first frame. A BMP of
    // a moving recipe holds only that first frame.
    const compose::EmoticonFile file = compose::EncodeEmoticonWithFirstFrame(moving, look, ImageFormat::Gif);
    const Frames frames = compose::ComposeFrames(moving, look);
    EXPECT_TRUE(file.firstFrame.pixels == frames[0].picture.pixels);
    EXPECT_EQ(file.bytes, compose::EncodeEmoticon(moving, look, ImageFormat::Gif));
    EXPECT_EQ(compose::EncodeEmoticon(moving, look, ImageFormat::Bmp), compose::EncodeBmp(frames[0].picture));
    // A blink of eyes without props needs no more room than the still: its first frame is the
    // captioned still itself.
    const Recipe blinking = Captioned(Recipe{0, 0, 0}, 1, "收到");
    // For this recipe the first frame needed no shrinking, so it equals the captioned still.
    EXPECT_TRUE(compose::ComposeFrames(blinking, look)[0].picture.pixels == compose::ComposeRecipe(blinking, look).pixels);
}

// The same inputs must give the same bytes in three situations: on a second call, after installing
// a fresh glyph source, and on four threads at once.
TEST_F(CaptionedEmoticonTest, TheSameInputsGiveTheSameBytesDrawnOrFromTheCacheOnAnyThread) {
    const Look look{240, true, CaptionStyle::DarkOnWhite};
    const Recipe recipes[] = {Captioned(kRecipes[2], 0, "谢谢"), Captioned(kRecipes[3], 2, "我太难了"),
                              Captioned(kRecipes[1], 6, "好好学习天天向上")};
    // Six files in a fixed order, PNG then GIF for each recipe, so the vectors compare element by
    // element.
    auto all = [&] {
        std::vector<vorlin::Bytes> files;
        for (const Recipe& recipe : recipes) {
            for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif}) files.push_back(compose::EncodeEmoticon(recipe, look, format));
        }
        return files;
    };
    const std::vector<vorlin::Bytes> first = all();
    // Non-empty files keep the later equality checks from passing on empty output.
    for (const vorlin::Bytes& bytes : first) EXPECT_FALSE(bytes.empty());
    // From the cache, drawn anew by another installation, and on several threads at once.
    EXPECT_TRUE(all() == first);
    SyntheticGlyphs another;
    InstalledGlyphs reinstalled(&another);
    std::vector<std::vector<vorlin::Bytes>> results(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own results slot. Reading happens after every join.
    for (std::size_t t = 0; t < results.size(); ++t) threads.emplace_back([&results, &all, t] { results[t] = all(); });
    for (std::thread& thread : threads) thread.join();
    for (const auto& files : results) EXPECT_TRUE(files == first);
}

// Below 96 px the caption is dropped: the output equals the wordless output, even with no glyph
// source installed.
TEST_F(CaptionedEmoticonTest, UnderNinetySixPixelsTheEmoticonLeavesWithoutItsWords) {
    InstalledGlyphs none(nullptr);  // and no letters are needed for it
    // Sizes 24 and 48, plus 95, the largest size below the limit.
    for (int size : {24, 48, 95}) {
        for (int motion : {0, 3}) {
            for (bool outline : {false, true}) {
                const Recipe recipe = Captioned(kRecipes[0], motion, "好的");
                const Look look{size, outline, CaptionStyle::DarkOnWhite};
                SCOPED_TRACE(compose::RecipeCode(recipe) + " at " + std::to_string(size));
                EXPECT_FALSE(compose::ShowsCaption(recipe, look));
                for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif}) {
                    const vorlin::Bytes bytes = compose::EncodeEmoticon(recipe, look, format);
                    EXPECT_FALSE(bytes.empty());
                    EXPECT_EQ(bytes, compose::EncodeEmoticon(Wordless(recipe), look, format));
                }
            }
        }
    }
    // At exactly 96 the caption is shown. An empty caption is never shown, whatever the size.
    EXPECT_TRUE(compose::ShowsCaption(Captioned(kRecipes[0], 0, "好的"), Look{96, false}));
    EXPECT_FALSE(compose::ShowsCaption(Wordless(kRecipes[0]), Look{240, false}));
}

TEST_F(CaptionedEmoticonTest, LettersThatCannotBeDrawnGiveNoPictureAndNoFile) {
    // Three ways to lack letters: a source missing one character of the caption, a source with no
    // font, and no source at all.
    SyntheticGlyphs lacking({"难"});
    SyntheticGlyphs withoutFont({}, true);
    const struct {
        compose::GlyphSource* source;
        std::string problem;
    } cases[] = {
        {&lacking, "字体里没有“难”这个字，写不出这条配文"},
        {&withoutFont, compose::kNoCaptionFont},
        {nullptr, compose::kNoCaptionFont},
    };
    const Look look{240, false, CaptionStyle::DarkOnWhite};
    // Drawn with the full source first: nothing of it may be taken for the others.
    for (int motion : {0, 2}) ASSERT_FALSE(compose::ComposeFrames(Captioned(kRecipes[1], motion, "我太难了"), look).empty());
    for (const auto& c : cases) {
        InstalledGlyphs installed(c.source);
        SCOPED_TRACE(c.problem);
        // The missing character is named in the message; a missing font or source gives
        // kNoCaptionFont.
        EXPECT_EQ(compose::CaptionLettersProblem("我太难了"), c.problem);
        for (int motion : {0, 2}) {
            const Recipe recipe = Captioned(kRecipes[1], motion, "我太难了");
            // Every output path gives nothing: frames, still, each format's bytes, the reported
            // frame count, and both halves of the file with its first frame.
            EXPECT_TRUE(compose::ComposeFrames(recipe, look).empty());
            EXPECT_TRUE(compose::ComposeRecipe(recipe, look).empty());
            for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Bmp}) {
                compose::EmoticonTiming timing;
                EXPECT_TRUE(compose::EncodeEmoticon(recipe, look, format, timing).empty());
                EXPECT_EQ(timing.frames, 0);
                const compose::EmoticonFile file = compose::EncodeEmoticonWithFirstFrame(recipe, look, format);
                EXPECT_TRUE(file.bytes.empty());
                EXPECT_TRUE(file.firstFrame.empty());
            }
        }
    }
}

}  // namespace
