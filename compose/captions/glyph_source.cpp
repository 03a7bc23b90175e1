#include "compose/captions/glyph_source.h"

#include <atomic>

#include "compose/captions/caption_text.h"

namespace compose {
namespace {

// Set once at start, read from any thread that draws.
std::atomic<GlyphSource*> installedSource{nullptr};

// The size a character is tried at: any size answers whether the font has it.
constexpr int kProbeLetterSize = 24;

}  // namespace

void InstallGlyphSource(GlyphSource* source) {
    installedSource.store(source);
}

GlyphSource* InstalledGlyphSource() {
    return installedSource.load();
}

std::string CaptionLettersProblem(std::string_view caption) {
    GlyphSource* source = InstalledGlyphSource();
    if (source == nullptr) return kNoCaptionFont;
    std::string unavailable = source->Unavailable();
    if (!unavailable.empty()) return unavailable;
    GlyphMask mask;
    for (std::string_view character : CaptionCharacters(caption)) {
        if (character == " ") continue;
        if (!source->Glyph(character, kProbeLetterSize, mask)) {
            return "字体里没有“" + std::string(character) + "”这个字，写不出这条配文";
        }
    }
    return std::string();
}

}  // namespace compose
