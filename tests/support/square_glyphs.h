// A letter source of the tests' own for captions: every character is a full square a little
// smaller than the letter size, except one character it has no glyph for. It lets the engine and
// the command line be tested with words without depending on the system's fonts.
#pragma once

#include <string>
#include <string_view>

#include "compose/captions/glyph_source.h"

namespace testing_support {

class SquareGlyphs : public compose::GlyphSource {
public:
    // The character the source cannot draw (GBK "龘").
    static constexpr const char* kMissing = "\xFD\x93";

    std::string Unavailable() const override { return std::string(); }

    bool Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) override {
        if (character == kMissing) return false;
        const int side = character == " " ? 0 : letterSize * 4 / 5;
        mask.width = side;
        mask.height = side;
        mask.left = letterSize / 10;
        mask.top = side;
        mask.advance = letterSize;
        mask.coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 255);
        return true;
    }

    compose::LetterMetrics Metrics(int letterSize) override {
        return compose::LetterMetrics{letterSize * 4 / 5, letterSize / 5};
    }
};

}  // namespace testing_support
