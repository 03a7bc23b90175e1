// Where the letters of a caption come from. The engine draws no text of its own and reaches no
// font: the program (the window, the command line) hands it, at start, a source that turns a
// character into a coverage mask with the system's own font rendering. Tests hand it their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace compose {

// Captions are drawn on emoticons of at least this side; smaller ones leave without their words.
constexpr int kMinCaptionSize = 96;

// One character at one letter size, as the font renderer draws it.
struct GlyphMask {
    int width = 0;   // of the coverage; 0 for a character that leaves no ink (a space)
    int height = 0;
    int left = 0;    // from the pen position to the coverage's first column
    int top = 0;     // from the baseline up to the coverage's first row
    int advance = 0; // how far the pen moves on, in pixels
    std::vector<std::uint8_t> coverage;  // width × height, 0 none to 255 full, top row first
};

// A font's extent about the baseline at a letter size, in pixels.
struct LetterMetrics {
    int ascent = 0;
    int descent = 0;
};

// Implementations may be called from several threads at once, and should keep what they have
// rasterised: the same caption is drawn for every frame and every copy.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Empty when a font was found; otherwise the sentence telling the user there is none.
    virtual std::string Unavailable() const = 0;
    // The character (one character in the system code page) with the font's em `letterSize`
    // pixels high, in `mask`. False when the font has no glyph for it.
    virtual bool Glyph(std::string_view character, int letterSize, GlyphMask& mask) = 0;
    virtual LetterMetrics Metrics(int letterSize) = 0;
};

// The source captions are drawn with, for the rest of the run (nullptr: none). The program sets it
// once at start, before any caption is drawn; it must outlive every drawing.
void InstallGlyphSource(GlyphSource* source);
GlyphSource* InstalledGlyphSource();

// The installed source with a number that changes at every installation, read together: what was
// drawn with one installation is never taken for another's (tests install several sources).
struct GlyphSourceInstallation {
    GlyphSource* source = nullptr;
    std::uint64_t number = 0;
};
GlyphSourceInstallation CurrentGlyphSource();

// The sentence when no source or no font is there.
constexpr const char* kNoCaptionFont = "找不到能写出配文的中文字体（微软雅黑、黑体）";

// Why the installed source cannot draw the caption (no font; the first character the font lacks,
// named), or empty when it can. The caption is one CheckCaptionText accepted.
std::string CaptionLettersProblem(std::string_view caption);

}  // namespace compose
