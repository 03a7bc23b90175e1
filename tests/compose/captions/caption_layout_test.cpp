// Where a caption's letters go: the letter size chosen for texts and sizes, one line or two
// balanced ones, inside the square, centred, never under the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compose/captions/caption_layout.h"
#include "compose/captions/caption_text.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using compose::CaptionLayout;
using compose::CaptionSizing;
using testing_support::SyntheticGlyphs;

const int kSizes[] = {96, 120, 240, 512};

TEST(CaptionLayoutTest, TheSizingFollowsTheSideOfTheSquare) {
    const struct {
        int size;
        CaptionSizing sizing;
    } cases[] = {
        {96, {19, 13, 12, 10, 3}},
        {120, {24, 17, 14, 12, 4}},
        {240, {48, 34, 29, 24, 7}},
        {512, {102, 72, 61, 52, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const CaptionSizing sizing = compose::CaptionSizingFor(c.size);
        EXPECT_EQ(sizing.largestOneLine, c.sizing.largestOneLine);
        EXPECT_EQ(sizing.largestTwoLines, c.sizing.largestTwoLines);
        EXPECT_EQ(sizing.legibleOneLine, c.sizing.legibleOneLine);
        EXPECT_EQ(sizing.smallest, c.sizing.smallest);
        EXPECT_EQ(sizing.margin, c.sizing.margin);
    }
}

// The lines of a layout, each the indexes of its letters, told apart by their baselines.
std::vector<std::vector<int>> LinesOf(const CaptionLayout& layout) {
    std::vector<int> baselines;
    for (const compose::PlacedLetter& letter : layout.letters) {
        const int baseline = letter.y + letter.mask.top;
        if (std::find(baselines.begin(), baselines.end(), baseline) == baselines.end()) baselines.push_back(baseline);
    }
    std::sort(baselines.begin(), baselines.end());
    std::vector<std::vector<int>> lines(baselines.size());
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
        const int baseline = layout.letters[i].y + layout.letters[i].mask.top;
        const auto at = std::find(baselines.begin(), baselines.end(), baseline) - baselines.begin();
        lines[static_cast<std::size_t>(at)].push_back(static_cast<int>(i));
    }
    return lines;
}

// What every layout keeps to: inside the square within its margins, the lines centred one under
// the other in the lower half, letters no smaller than the floor.
void ExpectWellPlaced(const CaptionLayout& layout, int size) {
    const CaptionSizing sizing = compose::CaptionSizingFor(size);
    const int reach = compose::StrokeReach(layout.letterSize);
    EXPECT_GE(layout.letterSize, sizing.smallest);
    EXPECT_GE(layout.left, layout.margin);
    EXPECT_LE(layout.right, size - layout.margin);
    EXPECT_GE(layout.top, size / 2);
    EXPECT_EQ(layout.bottom, size - sizing.margin);
    const std::vector<std::vector<int>> lines = LinesOf(layout);
    ASSERT_EQ(static_cast<int>(lines.size()), layout.lines);
    int above = 0;
    for (const std::vector<int>& line : lines) {
        int left = size, right = 0, top = size, bottom = 0;
        for (int index : line) {
            const compose::PlacedLetter& letter = layout.letters[static_cast<std::size_t>(index)];
            left = std::min(left, letter.x);
            right = std::max(right, letter.x + letter.mask.width);
            top = std::min(top, letter.y);
            bottom = std::max(bottom, letter.y + letter.mask.height);
        }
        EXPECT_LE(std::abs(left - (size - right)), 1) << "a line is not centred";
        EXPECT_GE(left - reach, layout.left);
        EXPECT_LE(right + reach, layout.right);
        EXPECT_GE(top - reach, layout.top);
        EXPECT_LE(bottom + reach, layout.bottom);
        EXPECT_GT(top, above) << "the lines overlap";
        above = bottom;
    }
}

// The rule worked out here for captions of n double-byte characters, whose glyphs all have the
// same box and advance: the largest size under a cap whose line fits; two lines (the wider of
// ⌈n/2⌉) when one line's letters would be under the legible size and two lines' are larger; the
// floor kept if the margins can give it room.
struct Expected {
    int lines;
    int letterSize;
};

Expected ExpectedFor(int characters, int size, SyntheticGlyphs& glyphs) {
    const CaptionSizing sizing = compose::CaptionSizingFor(size);
    auto needed = [&](int count, int letterSize) {
        compose::GlyphMask mask;
        glyphs.Glyph("好", letterSize, mask);
        return (count - 1) * mask.advance + mask.width + 2 * compose::StrokeReach(letterSize);
    };
    auto largest = [&](int count, int cap, int available) {
        int letterSize = cap;
        while (letterSize > 0 && needed(count, letterSize) > available) --letterSize;
        return letterSize;
    };
    const int available = size - 2 * sizing.margin;
    Expected expected{1, largest(characters, sizing.largestOneLine, available)};
    if (expected.letterSize < sizing.legibleOneLine && characters > 1) {
        const int twoLines = largest((characters + 1) / 2, sizing.largestTwoLines, available);
        if (twoLines > expected.letterSize) expected = {2, twoLines};
    }
    if (expected.letterSize < sizing.smallest) expected.letterSize = sizing.smallest;
    return expected;
}

TEST(CaptionLayoutTest, TheLargestLettersThatFitOnOneLineOrTwo) {
    SyntheticGlyphs glyphs;
    const char* const texts[] = {"好", "好的", "我太难了", "今天也要加油鸭", "今天也要加油加油", "好好学习天天向上今天也要开开心心"};
    for (const char* text : texts) {
        for (int size : kSizes) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            CaptionLayout layout;
            ASSERT_TRUE(compose::LayOutCaption(text, size, glyphs, layout));
            const Expected expected = ExpectedFor(static_cast<int>(compose::CaptionCharacters(text).size()), size, glyphs);
            EXPECT_EQ(layout.lines, expected.lines);
            EXPECT_EQ(layout.letterSize, expected.letterSize);
            ExpectWellPlaced(layout, size);
        }
    }
}

TEST(CaptionLayoutTest, AFewSizesWorkedOutByHand) {
    SyntheticGlyphs glyphs;
    const struct {
        const char* text;
        int size;
        int lines;
        int letterSize;
    } cases[] = {
        {"好的", 240, 1, 48},  // a fifth of the side: the cap
        {"今天也要加油加油", 240, 2, 34},  // one line would need 27 px, under 0.12 of the side
        {"今天也要加油鸭", 240, 1, 31},
        // Sixteen characters at the smallest size with a caption: two lines of eight at the floor.
        {"好好学习天天向上今天也要开开心心", 96, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
        CaptionLayout layout;
        ASSERT_TRUE(compose::LayOutCaption(c.text, c.size, glyphs, layout));
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.letterSize, c.letterSize);
        EXPECT_EQ(layout.margin, compose::CaptionSizingFor(c.size).margin);
    }
}

TEST(CaptionLayoutTest, TwoLinesBreakBetweenWordsAndBeforeNoClosingPunctuation) {
    SyntheticGlyphs glyphs;
    const struct {
        const char* text;
        int firstLine;  // letters on the first line
        const char* why;
    } cases[] = {
        // A break after "哈哈哈哈a" would balance the widths best.
        {"哈哈哈哈abcdefghij", 4, "not inside a run of letters"},
        // A break before the comma would balance best.
        {"好的好的，好的好", 5, "the comma stays at the end of the first line"},
        {"abcdefghijklmnop", 8, "a caption of one word breaks in the middle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CaptionLayout layout;
        ASSERT_TRUE(compose::LayOutCaption(c.text, 240, glyphs, layout));
        const std::vector<std::vector<int>> lines = LinesOf(layout);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(static_cast<int>(lines[0].size()), c.firstLine);
        ExpectWellPlaced(layout, 240);
    }
}

TEST(CaptionLayoutTest, TheFloorWinsOverTheMargins) {
    // In a face a tenth wider, two lines of eight need more room at a tenth of 96 px than the
    // margins leave: the margins give way, the letters stay at the floor.
    SyntheticGlyphs glyphs({}, false, 1.1);
    const std::string text = "好好学习天天向上今天也要开开心心";
    CaptionLayout layout;
    ASSERT_TRUE(compose::LayOutCaption(text, 96, glyphs, layout));
    EXPECT_EQ(layout.lines, 2);
    EXPECT_EQ(layout.letterSize, 10);
    EXPECT_LT(layout.margin, compose::CaptionSizingFor(96).margin);
    ExpectWellPlaced(layout, 96);
}

TEST(CaptionLayoutTest, ACharacterTheSourceLacksLeavesNoLayout) {
    SyntheticGlyphs glyphs({"难"});
    CaptionLayout layout;
    EXPECT_FALSE(compose::LayOutCaption("我太难了", 240, glyphs, layout));
    EXPECT_EQ(layout.lines, 0);
    EXPECT_TRUE(layout.letters.empty());
    EXPECT_TRUE(compose::LayOutCaption("我太了", 240, glyphs, layout));
    EXPECT_EQ(layout.lines, 1);
}

}  // namespace
