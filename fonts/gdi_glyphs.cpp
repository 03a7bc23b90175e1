#include "fonts/gdi_glyphs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fonts {
namespace {

// The code page of the GB2312 character set, in which the ...A functions read the characters.
constexpr UINT kLetterCodePage = 936;

// GGO_GRAY8_BITMAP's coverage runs 0 to 64.
constexpr unsigned kGrayLevels = 64;

const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// GDI's box is the outline's rounded outwards and may hold empty rows and columns at its edges:
// the mask keeps only the ink's box.
void TrimToInk(compose::GlyphMask& mask) {
    const auto at = [&mask](int x, int y) {
        return mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)];
    };
    int left = mask.width, right = -1, top = mask.height, bottom = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (at(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    compose::GlyphMask trimmed;
    trimmed.advance = mask.advance;
    if (right >= 0) {
        trimmed.width = right - left + 1;
        trimmed.height = bottom - top + 1;
        trimmed.left = mask.left + left;
        trimmed.top = mask.top - top;
        trimmed.coverage.reserve(static_cast<std::size_t>(trimmed.width) * static_cast<std::size_t>(trimmed.height));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) trimmed.coverage.push_back(at(x, y));
        }
    }
    mask = std::move(trimmed);
}

}  // namespace

vorlin::OwnedFont CreateLetterFont(const std::string& face, int letterSize, int weight) {
    return vorlin::OwnedFont(CreateFontA(-letterSize, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                         OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                         DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

std::optional<WORD> GlyphIndexOf(HDC dc, std::string_view character) {
    const int length = static_cast<int>(character.size());
    if (length < 1 || length > 2) return std::nullopt;
    // A code GBK leaves unassigned would reach the font as a stand-in character ("?").
    wchar_t wide[2];
    if (MultiByteToWideChar(kLetterCodePage, MB_ERR_INVALID_CHARS, character.data(), length, wide, 2) != 1) {
        return std::nullopt;
    }
    WORD indices[2] = {0, 0};
    if (GetGlyphIndicesA(dc, character.data(), length, indices, GGI_MARK_NONEXISTING_GLYPHS) != 1) {
        return std::nullopt;
    }
    // 0xFFFF marks a character the font lacks; glyph 0 is the font's box for what it lacks.
    if (indices[0] == 0xFFFF || indices[0] == 0) return std::nullopt;
    return indices[0];
}

compose::GlyphMask RasteriseGlyph(HDC dc, WORD glyphIndex) {
    compose::GlyphMask mask;
    GLYPHMETRICS metrics{};
    const UINT format = GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX;
    const DWORD bytes = GetGlyphOutlineA(dc, glyphIndex, format, &metrics, 0, nullptr, &kIdentity);
    mask.advance = metrics.gmCellIncX;
    // A glyph without ink (a space) needs no bytes.
    if (bytes == GDI_ERROR || bytes == 0) return mask;
    std::vector<std::uint8_t> gray(bytes);
    if (GetGlyphOutlineA(dc, glyphIndex, format, &metrics, bytes, gray.data(), &kIdentity) == GDI_ERROR) return mask;
    const int width = static_cast<int>(metrics.gmBlackBoxX);
    const int height = static_cast<int>(metrics.gmBlackBoxY);
    // Rows are padded to whole 32-bit words.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~static_cast<std::size_t>(3);
    if (stride * static_cast<std::size_t>(height) > gray.size()) return mask;
    mask.width = width;
    mask.height = height;
    mask.left = metrics.gmptGlyphOrigin.x;
    mask.top = metrics.gmptGlyphOrigin.y;
    mask.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = gray.data() + stride * static_cast<std::size_t>(y);
        std::uint8_t* out = mask.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const unsigned level = row[x] > kGrayLevels ? kGrayLevels : row[x];
            out[x] = static_cast<std::uint8_t>((level * 255 + kGrayLevels / 2) / kGrayLevels);
        }
    }
    TrimToInk(mask);
    return mask;
}

compose::LetterMetrics MetricsOf(HDC dc) {
    TEXTMETRICA text{};
    if (!GetTextMetricsA(dc, &text)) return {};
    return {static_cast<int>(text.tmAscent), static_cast<int>(text.tmDescent)};
}

}  // namespace fonts
