// Figures of captions: processor time of a 240-px still PNG and a 240-px moving GIF with a caption
// against the same without (the caption drawn already, as for every copy after the first); the
// time of drawing a caption the first time (its glyphs rasterised by the source too), of drawing it
// again (laid out, stroked and coloured: a source that keeps its glyphs, as the system-font one
// does, rasterises nothing then; the synthetic one rasterises anew) and of taking it from the
// engine's cache.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compose/captions/caption_drawing.h"
#include "compose/captions/drawn_captions.h"
#include "compose/codecs/picture_files.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "fonts/system_glyph_source.h"
#include "tests/support/figures.h"
#include "tests/support/files.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using testing_support::PrintSpread;
using testing_support::ThreadMicroseconds;

constexpr int kSize = 240;

// The letters: the system's fonts, as the program draws them, or with --synthetic the tests'
// shapes (whose rasterising, 16 samples a pixel and nothing kept, is no measure of a font's).
std::unique_ptr<compose::GlyphSource> LetterSource(bool synthetic) {
    if (synthetic) return std::make_unique<testing_support::SyntheticGlyphs>();
    return std::make_unique<fonts::SystemGlyphSource>();
}

const char* const kCaptions[] = {"好的", "我太难了", "今天也要加油鸭", "好好学习天天向上今天也要开开心心"};

std::vector<compose::Recipe> SpreadRecipes(int count) {
    constexpr long long kStride = 7919;
    std::vector<compose::Recipe> recipes;
    for (int i = 0; i < count; ++i) recipes.push_back(compose::RecipeAt(static_cast<int>(i * kStride % compose::kRecipeCount)));
    return recipes;
}

// The thread's processor time advances in steps of the system tick (10 ms under Wine), so the work
// is repeated for a second of it and the time shared out.
template <typename Work>
double MillisecondsEach(Work work) {
    const double start = ThreadMicroseconds();
    int rounds = 0;
    double elapsed = 0;
    do {
        work();
        ++rounds;
        elapsed = ThreadMicroseconds() - start;
    } while (elapsed < 1000000 && rounds < 2000);
    return elapsed / rounds / 1000.0;
}

// What happens once cannot be repeated: timed on the wall clock.
template <typename Work>
double MillisecondsOf(Work work) {
    const double start = testing_support::WallMilliseconds();
    work();
    return testing_support::WallMilliseconds() - start;
}

void FileFigures(const std::vector<compose::Recipe>& recipes, bool moving, compose::ImageFormat format) {
    const compose::Look look{kSize, false};
    std::vector<double> plain, captioned, added;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        compose::Recipe recipe = recipes[i];
        if (moving) recipe.motion = 1 + static_cast<int>(i % 7);
        const double without = MillisecondsEach([&] { compose::EncodeEmoticon(recipe, look, format); });
        recipe.caption = kCaptions[i % 4];
        compose::EncodeEmoticon(recipe, look, format);  // the caption drawn, as after a first copy
        const double with = MillisecondsEach([&] {
            if (compose::EncodeEmoticon(recipe, look, format).empty()) std::printf("  [no file]\n");
        });
        plain.push_back(without);
        captioned.push_back(with);
        added.push_back(with - without);
    }
    const char* what = moving ? "240-px moving GIF" : "240-px still PNG";
    PrintSpread((std::string(what) + ", no caption").c_str(), plain);
    PrintSpread((std::string(what) + ", with caption").c_str(), captioned);
    PrintSpread((std::string(what) + ", what the caption adds").c_str(), added);
}

// Run first, while the source has rasterised nothing.
void DrawingFigures(compose::GlyphSource& source) {
    for (int size : {120, 240, 512}) {
        std::vector<double> first, again, cached;
        for (const char* caption : kCaptions) {
            compose::CaptionLayer layer;
            first.push_back(MillisecondsOf([&] { compose::DrawCaption(caption, size, compose::CaptionStyle::DarkOnWhite, source, layer); }));
            for (compose::CaptionStyle style : {compose::CaptionStyle::DarkOnWhite, compose::CaptionStyle::RedOnWhite}) {
                again.push_back(MillisecondsEach([&] { compose::DrawCaption(caption, size, style, source, layer); }));
                compose::DrawnCaption(caption, size, style);
                cached.push_back(MillisecondsEach([&] { compose::DrawnCaption(caption, size, style); }));
            }
        }
        const std::string at = " at " + std::to_string(size) + " px";
        PrintSpread(("drawing a caption first (wall clock)" + at).c_str(), first);
        PrintSpread(("drawing it again" + at).c_str(), again);
        PrintSpread(("taking it from the engine's cache" + at).c_str(), cached);
    }
}

// A few captioned emoticons in every style, still and moving, outlined or not, to look at.
int WriteSamples(const std::string& folder) {
    struct Sample {
        const char* code;
        int size;
        bool outline;
        compose::CaptionStyle style;
        compose::ImageFormat format;
    } const samples[] = {
        {"E07-G03-F12 好的", 240, false, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Png},
        {"E17-G03-F16 我太难了", 240, false, compose::CaptionStyle::WhiteOnDark, compose::ImageFormat::Png},
        {"E29-G00-F18 今天也要加油鸭", 240, true, compose::CaptionStyle::RedOnWhite, compose::ImageFormat::Png},
        {"E20-G07-F09 好好学习天天向上今天也要开开心心", 240, false, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Png},
        {"E07-G00-F07 OK", 120, false, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Png},
        {"E07-G00-F07 哈哈哈哈abcdefghij", 96, false, compose::CaptionStyle::WhiteOnDark, compose::ImageFormat::Png},
        {"E20-G07-F09 好好学习天天向上今天也要开开心心", 96, false, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Png},
        {"E07-G03-F12 收到", 512, true, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Png},
        {"E07-G03-F12-M04 晚安", 240, false, compose::CaptionStyle::DarkOnWhite, compose::ImageFormat::Gif},
        {"E17-G03-F16-M02 收到收到", 240, true, compose::CaptionStyle::WhiteOnDark, compose::ImageFormat::Gif},
        {"E29-G00-F18-M07 好的，马上来", 120, false, compose::CaptionStyle::RedOnWhite, compose::ImageFormat::Gif},
    };
    int number = 0;
    for (const Sample& sample : samples) {
        const compose::RecipeParse parsed = compose::ParseRecipeCode(sample.code);
        if (!parsed.recipe) {
            std::printf("%s: %s\n", sample.code, parsed.reason.c_str());
            return 2;
        }
        compose::Look look{sample.size, sample.outline, sample.style};
        const vorlin::Bytes file = compose::EncodeEmoticon(*parsed.recipe, look, sample.format);
        const std::string path = folder + "\\sample" + std::to_string(++number) + "-" + std::to_string(sample.size) +
                                 compose::ExtensionOf(sample.format);
        if (file.empty() || !testing_support::WriteFileBytes(path, file)) {
            std::printf("%s: not written\n", path.c_str());
            return 1;
        }
    }
    std::printf("%d samples in %s\n", number, folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool synthetic = argc > 1 && std::strcmp(argv[1], "--synthetic") == 0;
    if (synthetic) {
        --argc;
        ++argv;
    }
    const std::unique_ptr<compose::GlyphSource> source = LetterSource(synthetic);
    if (!source->Unavailable().empty()) {
        std::printf("%s\n", source->Unavailable().c_str());
        return 1;
    }
    compose::InstallGlyphSource(source.get());
    if (argc > 2 && std::strcmp(argv[1], "--samples") == 0) return WriteSamples(argv[2]);
    // One core, as the figures are meant.
    SetThreadAffinityMask(GetCurrentThread(), 1);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 12;
    std::printf("%d recipes spread over all %d, %d px, one core; captions of 2 to 16 characters; %s letters\n", count,
                compose::kRecipeCount, kSize, synthetic ? "synthetic" : "system font");
    const std::vector<compose::Recipe> recipes = SpreadRecipes(count);
    DrawingFigures(*source);
    FileFigures(recipes, false, compose::ImageFormat::Png);
    FileFigures(recipes, true, compose::ImageFormat::Gif);
    return 0;
}
