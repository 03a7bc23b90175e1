// Letters for the tests, made here instead of by a system font: every character a frame with bars
// across it that depend on its bytes, so that different words give different pictures, and one
// character ("喵") that the letters lack. Installed in place of the program's own source, they let
// the caption window's tests run alike on any machine.
#pragma once

#include "compose/captions/glyph_source.h"

namespace captionwindow_tests {

inline constexpr const char* kLackedCharacter = "喵";

class BlockLetters : public compose::GlyphSource {
public:
    std::string Unavailable() const override { return std::string(); }
    bool Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) override;
    compose::LetterMetrics Metrics(int letterSize) override;
};

// Installs the block letters for the rest of the run (once; later calls do nothing more).
void UseBlockLetters();

}  // namespace captionwindow_tests
