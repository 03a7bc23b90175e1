// One glyph of one font as GDI draws it: the font at a letter size, whether it has a character,
// the character's coverage mask, the font's extent about the baseline.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "compose/captions/glyph_source.h"
#include "core/gdi_handles.h"

namespace fonts {

// The face with an em of `letterSize` pixels, anti-aliased, Chinese (GB2312) character set:
// the ...A functions then read texts as GBK.
vorlin::OwnedFont CreateLetterFont(const std::string& face, int letterSize, int weight);

// The font's own glyph for the character (one character in GBK) in the font selected into `dc`;
// nothing when the text is no GBK character or the font has no glyph for it (GDI would draw an
// empty box, or borrow the glyph from another font).
std::optional<WORD> GlyphIndexOf(HDC dc, std::string_view character);

// The glyph of the selected font as a coverage mask.
compose::GlyphMask RasteriseGlyph(HDC dc, WORD glyphIndex);

compose::LetterMetrics MetricsOf(HDC dc);

}  // namespace fonts
