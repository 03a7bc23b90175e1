#include "fonts/system_glyph_source.h"

#include "fonts/caption_face.h"
#include "fonts/gdi_glyphs.h"

namespace fonts {
namespace {

// A caption is drawn at a handful of letter sizes while its layout is chosen and then at one, for
// every frame and every copy; these bounds are far above that and only stop a long run of ever
// new sizes from keeping everything it ever drew.
constexpr std::size_t kMostKeptFonts = 64;
constexpr std::size_t kMostKeptGlyphBytes = 16 << 20;

}  // namespace

SystemGlyphSource::SystemGlyphSource(std::vector<std::string> faceNames, int weight)
    : faceNames_(std::move(faceNames)), weight_(weight) {}

SystemGlyphSource::SystemGlyphSource() : SystemGlyphSource(CaptionFaceNames()) {}

SystemGlyphSource::~SystemGlyphSource() = default;

void SystemGlyphSource::PrepareLocked() const {
    if (prepared_) return;
    prepared_ = true;
    dc_.Reset(CreateCompatibleDC(nullptr));
    if (dc_) face_ = FirstInstalledFace(dc_.Get(), faceNames_);
}

std::string SystemGlyphSource::Unavailable() const {
    std::lock_guard<std::mutex> hold(lock_);
    PrepareLocked();
    return face_.empty() ? std::string(compose::kNoCaptionFont) : std::string();
}

std::string SystemGlyphSource::FaceName() const {
    std::lock_guard<std::mutex> hold(lock_);
    PrepareLocked();
    return face_;
}

HFONT SystemGlyphSource::FontLocked(int letterSize) {
    auto found = fonts_.find(letterSize);
    if (found != fonts_.end()) return found->second.Get();
    // Fonts are never selected into the DC between calls, so dropping them is safe.
    if (fonts_.size() >= kMostKeptFonts) fonts_.clear();
    vorlin::OwnedFont font = CreateLetterFont(face_, letterSize, weight_);
    if (!font) return nullptr;
    return fonts_.emplace(letterSize, std::move(font)).first->second.Get();
}

SystemGlyphSource::KeptGlyph SystemGlyphSource::RasteriseLocked(std::string_view character, int letterSize) {
    KeptGlyph glyph;
    HFONT font = FontLocked(letterSize);
    if (font == nullptr) return glyph;
    vorlin::SelectedObject selected(dc_.Get(), font);
    const std::optional<WORD> index = GlyphIndexOf(dc_.Get(), character);
    if (!index) return glyph;
    glyph.drawn = true;
    glyph.mask = RasteriseGlyph(dc_.Get(), *index);
    return glyph;
}

bool SystemGlyphSource::Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) {
    std::lock_guard<std::mutex> hold(lock_);
    PrepareLocked();
    if (face_.empty() || letterSize < 1) return false;
    std::pair<std::string, int> key(std::string(character), letterSize);
    auto kept = glyphs_.find(key);
    if (kept == glyphs_.end()) {
        KeptGlyph glyph = RasteriseLocked(character, letterSize);
        if (keptBytes_ + glyph.mask.coverage.size() > kMostKeptGlyphBytes) {
            glyphs_.clear();
            keptBytes_ = 0;
        }
        keptBytes_ += glyph.mask.coverage.size();
        kept = glyphs_.emplace(std::move(key), std::move(glyph)).first;
    }
    if (!kept->second.drawn) return false;
    mask = kept->second.mask;
    return true;
}

compose::LetterMetrics SystemGlyphSource::Metrics(int letterSize) {
    std::lock_guard<std::mutex> hold(lock_);
    PrepareLocked();
    if (face_.empty() || letterSize < 1) return {};
    HFONT font = FontLocked(letterSize);
    if (font == nullptr) return {};
    vorlin::SelectedObject selected(dc_.Get(), font);
    return MetricsOf(dc_.Get());
}

}  // namespace fonts
