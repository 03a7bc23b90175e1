// Figures of the caption letters from the system's fonts: a caption's glyphs rasterised the first
// time in the process (the face looked for, the DC and the font made, the font file read), by a
// new source of a process that has drawn them before, at a letter size not drawn before, and once
// kept. Clock time: GDI's work is what is measured.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "compose/captions/caption_text.h"
#include "compose/captions/glyph_source.h"
#include "fonts/system_glyph_source.h"
#include "tests/support/figures.h"

namespace {

double NowMicroseconds() {
    return testing_support::WallMilliseconds() * 1000.0;
}

// Every glyph of the caption and the font's metrics, as the engine asks for them; false when a
// character was refused.
bool RasteriseCaption(fonts::SystemGlyphSource& source, const std::string& caption, int letterSize) {
    source.Metrics(letterSize);
    compose::GlyphMask mask;
    for (std::string_view character : compose::CaptionCharacters(caption)) {
        if (!source.Glyph(character, letterSize, mask)) return false;
    }
    return true;
}

void PrintMicroseconds(const std::string& what, const std::vector<double>& samples) {
    const testing_support::Spread spread = testing_support::SpreadOf(samples);
    std::printf("%-44s n=%3zu  min %8.1f  median %8.1f  p90 %8.1f  max %8.1f us\n", what.c_str(), spread.count,
                spread.min, spread.median, spread.p90, spread.max);
}

void CaptionFigures(const std::string& caption, int letterSize, int rounds) {
    std::vector<double> fromNothing, newSize, kept;
    for (int round = 0; round < rounds; ++round) {
        fonts::SystemGlyphSource fresh;
        double start = NowMicroseconds();
        if (!RasteriseCaption(fresh, caption, letterSize)) std::printf("  [refused]\n");
        fromNothing.push_back(NowMicroseconds() - start);

        // The face is known; a letter size drawn for the first time.
        start = NowMicroseconds();
        RasteriseCaption(fresh, caption, letterSize + 1);
        newSize.push_back(NowMicroseconds() - start);

        start = NowMicroseconds();
        RasteriseCaption(fresh, caption, letterSize);
        kept.push_back(NowMicroseconds() - start);
    }
    const std::string what = caption + " at " + std::to_string(letterSize) + " px";
    PrintMicroseconds(what + ", new source", fromNothing);
    PrintMicroseconds(what + ", new letter size", newSize);
    PrintMicroseconds(what + ", kept", kept);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    // The very first caption of the process: what the first captioned copy or export pays.
    fonts::SystemGlyphSource first;
    double start = NowMicroseconds();
    const bool found = first.Unavailable().empty();
    const double faceFound = NowMicroseconds() - start;
    if (!found) {
        std::printf("%s\n", first.Unavailable().c_str());
        return 1;
    }
    start = NowMicroseconds();
    RasteriseCaption(first, "我太难了", 44);
    const double firstCaption = NowMicroseconds() - start;
    std::printf("face %s found in %.1f us; the process's first caption (我太难了 at 44 px) in %.1f us\n",
                first.FaceName().c_str(), faceFound, firstCaption);
    std::printf("%d rounds each:\n", rounds);
    // Letter sizes of captions on 120-px and 240-px emoticons, and a large one.
    CaptionFigures("好的", 40, rounds);
    CaptionFigures("我太难了", 44, rounds);
    CaptionFigures("哈哈哈", 20, rounds);
    CaptionFigures("今天也要加油鸭我太难了", 96, rounds);
    return 0;
}
