// A glyph source for the engine's tests and benchmarks that needs no font: every character a
// simple shape of its kind, drawn anti-aliased at any letter size, with characters it "lacks" and
// a machine "without fonts" on request. Library vorlin_synthetic_glyphs (it implements the
// engine's interface, so it links the engine's captions room, unlike vorlin_test_support).
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "compose/captions/glyph_source.h"

namespace testing_support {

// "龘" in GBK: a character the real caption fonts have, for tests whose letter source lacks it.
inline constexpr const char* kLackedRareCharacter = "\xFD\x93";

// The shapes, in fractions of the letter size (y up from the baseline):
// - a double-byte character: a square frame 0.06–0.94 wide, −0.08–0.80 high, strokes 0.13 thick,
//   with a bar across ("日"), and one down as well when its second byte is even ("田");
//   advance 1. Full-width punctuation (lead byte 0xA1, or 0xA3 below the digits) is a dot
//   0.12–0.32 × −0.06–0.14 instead, and the full-width space "　" leaves no ink.
// - an ASCII capital or digit: a block 0.07–0.48 × 0–0.72, advance 0.55; a small letter: a block
//   0.07–0.45 × 0–0.52, advance 0.50; other printable ASCII: a dot 0.10–0.28 × 0–0.18, advance
//   0.33; the space: no ink, advance 0.30.
// Each edge pixel's coverage is the share of its 4 × 4 sample points inside the shape; a mask
// holds the rows and columns with ink only, as a font renderer's does.
class SyntheticGlyphs : public compose::GlyphSource {
public:
    // `lacking`: characters (GBK, one each) it has no glyph for. `withoutFont`: it stands for a
    // machine with no font to draw captions with. `widthScale`: every shape and advance that many
    // times as wide, as in a wide face.
    explicit SyntheticGlyphs(std::vector<std::string> lacking = {}, bool withoutFont = false, double widthScale = 1.0);

    std::string Unavailable() const override;
    bool Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) override;
    compose::LetterMetrics Metrics(int letterSize) override;

    // How many glyphs it was asked for, to see what the engine's caches spare.
    long long GlyphsAsked() const { return asked_.load(); }

private:
    std::vector<std::string> lacking_;
    bool withoutFont_;
    double widthScale_;
    std::atomic<long long> asked_{0};
};

// The source installed for the engine while it lives, and the one before put back after.
class InstalledGlyphs {
public:
    explicit InstalledGlyphs(compose::GlyphSource* source);
    ~InstalledGlyphs();
    InstalledGlyphs(const InstalledGlyphs&) = delete;
    InstalledGlyphs& operator=(const InstalledGlyphs&) = delete;

private:
    compose::GlyphSource* before_;
};

}  // namespace testing_support
