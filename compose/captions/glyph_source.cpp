#include "compose/captions/glyph_source.h"

#include <atomic>

#include "compose/captions/caption_text.h"

namespace compose {
namespace {

// Set once at start, read from any thread that draws. The installation number is odd while an
// installation is under way, so that a reader can tell a source and number that belong together.
std::atomic<GlyphSource*> installedSource{nullptr};
std::atomic<std::uint64_t> installationNumber{0};

// The size a character is tried at: any size answers whether the font has it.
constexpr int kProbeLetterSize = 24;

}  // namespace

void InstallGlyphSource(GlyphSource* source) {
    installationNumber.fetch_add(1);
    installedSource.store(source);
    installationNumber.fetch_add(1);
}

GlyphSourceInstallation CurrentGlyphSource() {
    while (true) {
        const std::uint64_t before = installationNumber.load();
        GlyphSource* source = installedSource.load();
        if (before % 2 == 0 && installationNumber.load() == before) return {source, before};
    }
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
