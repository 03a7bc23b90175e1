// The caption letters from the system's fonts, as GDI draws them in this machine's prefix: the
// face found, each character's coverage where a reader expects its ink, characters the face lacks
// refused, the same masks from many threads and from what was kept.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compose/captions/glyph_source.h"
#include "compose/codecs/picture_files.h"
#include "fonts/caption_face.h"
#include "fonts/program_glyph_source.h"
#include "fonts/system_glyph_source.h"
#include "tests/support/files.h"
#include "tests/support/window_test_support.h"

namespace {

// Letter size in pixels for most tests. The InkBox fractions are multiplied by it, so at 48 a
// Chinese character's ink must be 33.6 to 48 pixels wide.
constexpr int kEm = 48;

// Sum of the coverage: how much ink a mask holds.
long long InkOf(const compose::GlyphMask& mask) {
    // Adds every coverage byte, each 0 to 255, so a full pixel counts 255.
    long long ink = 0;
    for (std::uint8_t value : mask.coverage) ink += value;
    return ink;
}

// Coverage is stored row by row, width bytes to a row, at index y * width + x; y must lie in 0 ..
// height - 1.
bool RowHasInk(const compose::GlyphMask& mask, int y) {
    for (int x = 0; x < mask.width; ++x) {
        if (mask.coverage[static_cast<std::size_t>(y * mask.width + x)] != 0) return true;
    }
    return false;
}

// Same layout, scanning one column; x must lie in 0 .. width - 1.
bool ColumnHasInk(const compose::GlyphMask& mask, int x) {
    for (int y = 0; y < mask.height; ++y) {
        if (mask.coverage[static_cast<std::size_t>(y * mask.width + x)] != 0) return true;
    }
    return false;
}

// Compares every field, placement and advance included, and not only the coverage.
bool SameMask(const compose::GlyphMask& a, const compose::GlyphMask& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
           a.advance == b.advance && a.coverage == b.coverage;
}

// Where a reader expects a character's ink, in ems of the letter size.
struct InkBox {
    const char* character;
    const char* what;
    double minWidth, maxWidth;      // of the ink
    double minHeight, maxHeight;
    double minAdvance, maxAdvance;
    bool onBaseline;                // its ink ends on the baseline
};

// For example, "A" at 48 must be 21.6 to 38.4 pixels wide and 28.8 to 38.4 high. The two Chinese
// characters are not held to the baseline.
const InkBox kInkBoxes[] = {
    {"好", "a Chinese character: a square almost the em", 0.70, 1.00, 0.70, 1.00, 0.95, 1.05, false},
    {"的", "a Chinese character: a square almost the em", 0.70, 1.00, 0.70, 1.00, 0.95, 1.05, false},
    {"A", "a capital: about two thirds of the em high, narrower than a Chinese character", 0.45, 0.80, 0.60, 0.80, 0.45, 0.80, true},
    {"1", "a digit: as high as a capital, narrow", 0.20, 0.50, 0.60, 0.80, 0.40, 0.65, true},
    {"！", "a full-width exclamation mark: a thin stroke and a dot in a whole em", 0.05, 0.35, 0.55, 0.85, 0.95, 1.05, true},
};

class SystemGlyphSourceTest : public ::testing::Test {
protected:
    fonts::SystemGlyphSource source_;
};

TEST_F(SystemGlyphSourceTest, FindsTheBoldChineseFaceFirst) {
    // An empty Unavailable() means that a face was found.
    EXPECT_EQ(source_.Unavailable(), "");
    EXPECT_EQ(source_.FaceName(), "微软雅黑");
}

TEST_F(SystemGlyphSourceTest, DrawsEachCharacterWhereAReaderExpectsItsInk) {
    const compose::LetterMetrics metrics = source_.Metrics(kEm);
    // At 48 the ascent must be at least 36, the descent at least 4, and the two together at most
    // 72.
    EXPECT_GE(metrics.ascent, kEm * 3 / 4);
    EXPECT_GE(metrics.descent, kEm / 10);
    EXPECT_LE(metrics.ascent + metrics.descent, kEm * 3 / 2);
    for (const InkBox& box : kInkBoxes) {
        SCOPED_TRACE(std::string(box.character) + ", " + box.what);
        compose::GlyphMask mask;
        ASSERT_TRUE(source_.Glyph(box.character, kEm, mask));
        ASSERT_GT(mask.width, 0);
        ASSERT_GT(mask.height, 0);
        // One coverage byte for every pixel of the box.
        ASSERT_EQ(mask.coverage.size(), static_cast<std::size_t>(mask.width * mask.height));
        EXPECT_GE(mask.width, box.minWidth * kEm);
        EXPECT_LE(mask.width, box.maxWidth * kEm);
        EXPECT_GE(mask.height, box.minHeight * kEm);
        EXPECT_LE(mask.height, box.maxHeight * kEm);
        EXPECT_GE(mask.advance, box.minAdvance * kEm);
        EXPECT_LE(mask.advance, box.maxAdvance * kEm);
        // Solid strokes, and anti-aliased edges between none and full.
        EXPECT_EQ(*std::max_element(mask.coverage.begin(), mask.coverage.end()), 255);
        EXPECT_TRUE(std::any_of(mask.coverage.begin(), mask.coverage.end(), [](std::uint8_t v) { return v > 0 && v < 255; }));
        // The box is the ink's: each of its edges touches ink.
        EXPECT_TRUE(RowHasInk(mask, 0));
        EXPECT_TRUE(RowHasInk(mask, mask.height - 1));
        EXPECT_TRUE(ColumnHasInk(mask, 0));
        EXPECT_TRUE(ColumnHasInk(mask, mask.width - 1));
        // Inside the pen's cell (a bold letter may reach a little past it) and the font's extent
        // about the baseline.
        EXPECT_GE(mask.left, -1);
        // At 48 the ink may end up to 48 / 24 = 2 pixels past the advance.
        EXPECT_LE(mask.left + mask.width, mask.advance + kEm / 24);
        EXPECT_LE(mask.top, metrics.ascent);
        // mask.top is the ink's top above the baseline, so top - height is its bottom. The ink
        // must reach no higher than the ascent and no lower than the descent.
        EXPECT_GE(mask.top - mask.height, -metrics.descent);
        if (box.onBaseline) {
            // Letters that sit on the baseline must end within one pixel of it.
            EXPECT_NEAR(mask.top - mask.height, 0, 1);
        }
    }
}

TEST_F(SystemGlyphSourceTest, ASpaceHasAnAdvanceAndNoInk) {
    // The ASCII space and the full-width space.
    for (const char* space : {" ", "　"}) {
        SCOPED_TRACE(space);
        compose::GlyphMask mask;
        // A space is accepted with an empty mask; only its advance moves the pen, and at 48 that
        // advance must be more than 9.
        ASSERT_TRUE(source_.Glyph(space, kEm, mask));
        EXPECT_EQ(mask.width, 0);
        EXPECT_EQ(mask.height, 0);
        EXPECT_TRUE(mask.coverage.empty());
        EXPECT_GT(mask.advance, kEm / 5);
    }
}

TEST_F(SystemGlyphSourceTest, LettersGrowWithTheLetterSize) {
    compose::GlyphMask small, large;
    ASSERT_TRUE(source_.Glyph("好", 24, small));
    ASSERT_TRUE(source_.Glyph("好", 96, large));
    // Going from 24 to 96 is four times larger: the advance must be within 4 pixels and the height
    // within 6 of four times the small one. The ink, growing in both directions, must be about
    // sixteen times as much, within 3.
    EXPECT_NEAR(large.advance, 4 * small.advance, 4);
    EXPECT_NEAR(large.height, 4 * small.height, 6);
    EXPECT_NEAR(static_cast<double>(InkOf(large)) / static_cast<double>(InkOf(small)), 16.0, 3.0);
}

TEST_F(SystemGlyphSourceTest, BoldLettersCarryMoreInkThanRegularOnes) {
    // The same face list at normal weight, while source_ is the default-built source.
    fonts::SystemGlyphSource regular(fonts::CaptionFaceNames(), FW_NORMAL);
    for (const char* character : {"好", "的", "A"}) {
        SCOPED_TRACE(character);
        compose::GlyphMask bold, thin;
        ASSERT_TRUE(source_.Glyph(character, kEm, bold));
        ASSERT_TRUE(regular.Glyph(character, kEm, thin));
        // The bold mask must hold more than 15 percent more ink.
        EXPECT_GT(static_cast<double>(InkOf(bold)), 1.15 * static_cast<double>(InkOf(thin)));
    }
}

// Characters of the code page that the face has no glyph for: a symbol, a phonetic letter, a
// character of the area GBK leaves to its users.
TEST_F(SystemGlyphSourceTest, RefusesWhatTheFaceLacksInsteadOfDrawingABox) {
    for (const char* lacking : {"☉", "ɑ", "\xAA\xA1"}) {
        SCOPED_TRACE(lacking);
        compose::GlyphMask mask;
        // 7 serves as a marker: a refused character must leave the mask untouched.
        mask.width = 7;
        EXPECT_FALSE(source_.Glyph(lacking, kEm, mask));
        EXPECT_EQ(mask.width, 7) << "the mask is left as it was";
        // Asked again, the answer kept is the same.
        EXPECT_FALSE(source_.Glyph(lacking, kEm, mask));
    }
}

TEST_F(SystemGlyphSourceTest, RefusesWhatIsNotOneCharacter) {
    compose::GlyphMask mask;
    // An empty string, two characters, a lone lead byte and size 0 must each be refused.
    EXPECT_FALSE(source_.Glyph("", kEm, mask));
    EXPECT_FALSE(source_.Glyph("好的", kEm, mask));
    EXPECT_FALSE(source_.Glyph("\xBA", kEm, mask));  // a lead byte alone
    EXPECT_FALSE(source_.Glyph("好", 0, mask));
}

TEST_F(SystemGlyphSourceTest, GivesTheSameMaskWhenAskedAgain) {
    // A second source built separately must give the same masks, so the result does not hang on
    // what one source has kept.
    fonts::SystemGlyphSource fresh;
    for (const char* character : {"好", "A", "！"}) {
        SCOPED_TRACE(character);
        compose::GlyphMask first, again, fromFresh;
        ASSERT_TRUE(source_.Glyph(character, kEm, first));
        ASSERT_TRUE(source_.Glyph(character, kEm, again));
        ASSERT_TRUE(fresh.Glyph(character, kEm, fromFresh));
        EXPECT_TRUE(SameMask(first, again));
        EXPECT_TRUE(SameMask(first, fromFresh));
    }
}

TEST(SystemGlyphSourceThreads, ManyThreadsAtOnceGetTheMasksOneThreadGets) {
    // Twelve characters at three sizes make 36 requests.
    const std::vector<const char*> characters = {"我", "太", "难", "了", "哈", "晚", "安", "加", "油", "A", "1", "！"};
    const std::vector<int> sizes = {30, 47, 61};
    struct Asked {
        const char* character;
        int size;
    };
    std::vector<Asked> asked;
    for (int size : sizes) {
        for (const char* character : characters) asked.push_back({character, size});
    }
    fonts::SystemGlyphSource alone;
    std::vector<compose::GlyphMask> expected(asked.size());
    // Reference masks come from a source that only one thread uses.
    for (std::size_t i = 0; i < asked.size(); ++i) ASSERT_TRUE(alone.Glyph(asked[i].character, asked[i].size, expected[i]));

    fonts::SystemGlyphSource shared;
    constexpr int kThreads = 8;
    // Each thread writes only its own row of results and its own refusal count, so the threads
    // share nothing but the source.
    std::vector<std::vector<compose::GlyphMask>> got(kThreads, std::vector<compose::GlyphMask>(asked.size()));
    std::vector<int> refused(kThreads, 0);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread counts itself in and spins until all eight have, so the calls begin
            // together.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            // Each thread in an order of its own, so that they meet on different characters.
            for (std::size_t n = 0; n < asked.size(); ++n) {
                // 5 and 36 share no factor, so n maps to every request exactly once per thread.
                // Thread 1, for example, starts at 7, then 12, then 17.
                const std::size_t i = (n * 5 + static_cast<std::size_t>(t) * 7) % asked.size();
                if (!shared.Glyph(asked[i].character, asked[i].size, got[static_cast<std::size_t>(t)][i])) ++refused[static_cast<std::size_t>(t)];
            }
        });
    }
    // Results are read only after every thread has joined.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(refused[static_cast<std::size_t>(t)], 0) << "thread " << t;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_TRUE(SameMask(got[static_cast<std::size_t>(t)][i], expected[i]))
                << "thread " << t << ": " << asked[i].character << " at " << asked[i].size;
        }
    }
}

TEST(SystemGlyphSourceFaces, TakesOnlyAFaceTheSystemHas) {
    // GDI would make a font of any name, substituting another face without a word.
    fonts::SystemGlyphSource source({"没有这种字体", "黑体"});
    EXPECT_EQ(source.Unavailable(), "");
    EXPECT_EQ(source.FaceName(), "黑体");
}

TEST(SystemGlyphSourceFaces, HeiTiIsAChineseFace) {
    fonts::SystemGlyphSource source({"黑体"});
    ASSERT_EQ(source.FaceName(), "黑体");
    compose::GlyphMask mask;
    ASSERT_TRUE(source.Glyph("好", kEm, mask));
    // Given only the second name, the source must draw a character whose advance is within 2
    // pixels of one em.
    EXPECT_NEAR(mask.advance, kEm, 2);
    EXPECT_GE(mask.height, kEm * 7 / 10);
    EXPECT_GT(InkOf(mask), 0);
}

TEST(SystemGlyphSourceFaces, WithoutAnyCaptionFaceTellsTheUserSoAndDrawsNothing) {
    fonts::SystemGlyphSource source({"没有这种字体", "也没有这种"});
    // With no face found, kNoCaptionFont is reported, the metrics are zero and every character is
    // refused.
    EXPECT_EQ(source.Unavailable(), compose::kNoCaptionFont);
    EXPECT_EQ(source.FaceName(), "");
    compose::GlyphMask mask;
    EXPECT_FALSE(source.Glyph("好", kEm, mask));
    EXPECT_EQ(source.Metrics(kEm).ascent, 0);
}

TEST(ProgramGlyphSource, InstalledItNamesTheFirstCharacterItLacks) {
    // Installs the source that CaptionLettersProblem consults; installing nullptr at the end
    // removes it again for later tests.
    compose::InstallGlyphSource(&fonts::ProgramGlyphSource());
    EXPECT_EQ(compose::CaptionLettersProblem("我太难了"), "");
    EXPECT_EQ(compose::CaptionLettersProblem("好 的！"), "");
    // Only the first lacking character is named: ☉ appears in the message and ɑ does not.
    const std::string problem = compose::CaptionLettersProblem("好☉的ɑ");
    EXPECT_NE(problem.find("☉"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("ɑ"), std::string::npos) << problem;
    compose::InstallGlyphSource(nullptr);
}

// Beside the test program, a sheet of masks to look at: bold and regular at three sizes, each row
// on its baseline (light red), the pen moved by each advance.
TEST(GlyphSheet, WritesTheMasksAsAPicture) {
    const std::vector<const char*> characters = {"好", "的", "A", "1", "！", "我", "太", "难", "了", " ", "g", "收", "到"};
    fonts::SystemGlyphSource bold;
    fonts::SystemGlyphSource regular(fonts::CaptionFaceNames(), FW_NORMAL);
    compose::Picture sheet;
    sheet.width = 1400;
    // Six rows, each 1.5 times its letter size: 2 * (24 + 48 + 96) * 3 / 2 = 504, plus 10 above
    // and 10 below, gives 524.
    sheet.height = 2 * (24 + 48 + 96) * 3 / 2 + 20;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0xFFFFFFFFu);
    int rowTop = 10;
    for (fonts::SystemGlyphSource* source : {&bold, &regular}) {
        for (int size : {24, 48, 96}) {
            const compose::LetterMetrics metrics = source->Metrics(size);
            // The baseline sits one ascent below the row's top and is drawn across the whole
            // sheet.
            const int baseline = rowTop + metrics.ascent;
            for (int x = 0; x < sheet.width; ++x) sheet.pixels[static_cast<std::size_t>(baseline * sheet.width + x)] = 0xFFFFC0C0u;
            int pen = 10;
            for (const char* character : characters) {
                compose::GlyphMask mask;
                ASSERT_TRUE(source->Glyph(character, size, mask)) << character;
                for (int y = 0; y < mask.height; ++y) {
                    for (int x = 0; x < mask.width; ++x) {
                        const int px = pen + mask.left + x, py = baseline - mask.top + y;
                        // Pixels falling outside the sheet are skipped, so a row that runs past
                        // 1400 is cut off.
                        if (px < 0 || px >= sheet.width || py < 0 || py >= sheet.height) continue;
                        const std::uint32_t ink = mask.coverage[static_cast<std::size_t>(y * mask.width + x)];
                        if (ink == 0) continue;
                        // Coverage 255 gives black and lower coverage a lighter grey; coverage 0
                        // leaves the white background.
                        const std::uint32_t level = 255 - ink;
                        sheet.pixels[static_cast<std::size_t>(py * sheet.width + px)] = 0xFF000000u | level << 16 | level << 8 | level;
                    }
                }
                pen += mask.advance;
            }
            // Rows step down by 1.5 times their size, matching the height reserved above.
            rowTop += size * 3 / 2;
        }
    }
    const std::string path = testing_support::ExecutableFolder() + "\\fonts_glyph_sheet.png";
    // Encoded with the program's own PNG encoder.
    const vorlin::Bytes png = compose::EncodePng(sheet);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(testing_support::WriteFileBytes(path, testing_support::FileBytes(png.begin(), png.end()))) << path;
    // Prints the path so that the sheet can be found and looked at.
    std::printf("glyph sheet: %s\n", path.c_str());
}

}  // namespace
