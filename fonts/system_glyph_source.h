// The letters of captions from the system's own fonts and font rendering (GDI): the caption face
// found among the installed families, each character rasterised into a coverage mask once per
// letter size and kept. Nothing is made before the first question: constructing one is free.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compose/captions/glyph_source.h"
#include "core/gdi_handles.h"

namespace fonts {

class SystemGlyphSource final : public compose::GlyphSource {
public:
    // The first face of `faceNames` the system has (by default 微软雅黑, else 黑体), at `weight`
    // (FW_BOLD for captions).
    explicit SystemGlyphSource(std::vector<std::string> faceNames, int weight = FW_BOLD);
    SystemGlyphSource();
    ~SystemGlyphSource() override;
    SystemGlyphSource(const SystemGlyphSource&) = delete;
    SystemGlyphSource& operator=(const SystemGlyphSource&) = delete;

    std::string Unavailable() const override;
    bool Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) override;
    compose::LetterMetrics Metrics(int letterSize) override;

    // The name the face was found by; empty when none of them is installed.
    std::string FaceName() const;

private:
    struct KeptGlyph {
        bool drawn = false;  // false: the font has no glyph for the character
        compose::GlyphMask mask;
    };

    // The memory DC and the face, made at the first question. Called with the lock held.
    void PrepareLocked() const;
    // The font at a letter size, made at its first use. Called with the lock held.
    HFONT FontLocked(int letterSize);
    KeptGlyph RasteriseLocked(std::string_view character, int letterSize);

    const std::vector<std::string> faceNames_;
    const int weight_;

    mutable std::mutex lock_;
    mutable bool prepared_ = false;
    mutable vorlin::OwnedMemoryDC dc_;
    mutable std::string face_;
    std::map<int, vorlin::OwnedFont> fonts_;
    std::map<std::pair<std::string, int>, KeptGlyph> glyphs_;
    std::size_t keptBytes_ = 0;
};

}  // namespace fonts
