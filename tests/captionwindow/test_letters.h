// The letters the caption window's tests and benchmark write with when they must not depend on
// the machine's fonts: the tests' synthetic glyph source, lacking one character ("喵").
#pragma once

#include "tests/support/synthetic_glyphs.h"

namespace captionwindow_tests {

inline constexpr const char* kLackedCharacter = "喵";

// Installs the test letters for the engine in place of the program's own (again after a test put
// another source in).
inline void UseTestLetters() {
    static testing_support::SyntheticGlyphs letters({kLackedCharacter});
    compose::InstallGlyphSource(&letters);
}

}  // namespace captionwindow_tests
