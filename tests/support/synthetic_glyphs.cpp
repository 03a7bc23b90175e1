/*
 * Draws test glyphs without fonts. Each character maps to a few rectangles measured in fractions
 * of the letter size, which Glyph scales horizontally, samples 4 × 4 times per pixel into a
 * coverage mask and then trims to its ink, as a font renderer's boxes are. Two-byte characters
 * become framed squares or small marks; single bytes become blocks sized by their kind. Characters
 * in the lacking list, and every character when built without a font, are refused, and each call
 * is counted. InstalledGlyphs swaps a source in as the installed glyph source and restores the
 * previous one when it goes.
 */
#include "tests/support/synthetic_glyphs.h"

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

// [left, right) × [bottom, top) in fractions of the letter size, y up from the baseline.
struct Rect {
    double left, right, bottom, top;
};

struct Shape {
    std::vector<Rect> rects;
    double advance = 1.0;
};

Shape Frame(bool cross) {
    // Outer edges and stroke width w; the frame reaches below the baseline, down to -0.08.
    const double l = 0.06, r = 0.94, b = -0.08, t = 0.80, w = 0.13;
    const double midY = (b + t) / 2, midX = (l + r) / 2;
    Shape shape;
    // Left, right, top and bottom bars plus a horizontal bar through the middle; the optional
    // extra bar runs vertically through the centre.
    shape.rects = {{l, l + w, b, t}, {r - w, r, b, t}, {l, r, t - w, t}, {l, r, b, b + w}, {l, r, midY - w / 2, midY + w / 2}};
    if (cross) shape.rects.push_back({midX - w / 2, midX + w / 2, b, t});
    return shape;
}

Shape ShapeOf(std::string_view character) {
    // Anything not two bytes long is judged by its first byte alone; Glyph rejects an empty string
    // before this is reached.
    const unsigned char lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 2) {
        const unsigned char trail = static_cast<unsigned char>(character[1]);
        if (lead == 0xA1 && trail == 0xA1) return {{}, 1.0};  // the full-width space
        if (lead == 0xA1 || (lead == 0xA3 && trail < 0xB0)) return {{{0.12, 0.32, -0.06, 0.14}}, 1.0};
        // An even trail byte adds the vertical bar, so neighbouring characters differ.
        return Frame(trail % 2 == 0);
    }
    const char c = character[0];
    if (c == ' ') return {{}, 0.30};
    // Upper case and digits stand 0.72 high, lower case 0.52, and any other byte is a small 0.18
    // block; a space has only its advance.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return {{{0.07, 0.48, 0.0, 0.72}}, 0.55};
    if (c >= 'a' && c <= 'z') return {{{0.07, 0.45, 0.0, 0.52}}, 0.50};
    return {{{0.10, 0.28, 0.0, 0.18}}, 0.33};
}

// The mask cut to the rows and columns that hold ink, as a font renderer's boxes are.
void Trim(compose::GlyphMask& mask) {
    // The bounds start inverted so that the first inked pixel sets them; when no pixel has ink,
    // left stays at width and right at 0.
    int left = mask.width, right = 0, top = mask.height, bottom = 0;
    for (int row = 0; row < mask.height; ++row) {
        for (int column = 0; column < mask.width; ++column) {
            if (mask.coverage[static_cast<std::size_t>(row) * mask.width + column] == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column + 1);
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
        }
    }
    if (left >= right) {
        mask.width = mask.height = mask.left = mask.top = 0;
        mask.coverage.clear();
        return;
    }
    std::vector<std::uint8_t> kept;
    for (int row = top; row < bottom; ++row) {
        const auto start = mask.coverage.begin() + static_cast<std::ptrdiff_t>(row) * mask.width;
        kept.insert(kept.end(), start + left, start + right);
    }
    mask.coverage = std::move(kept);
    // Cutting left columns moves the box right. mask.top counts up from the baseline, so cutting
    // top rows lowers it. Example: a mask with top 15 whose ink starts at row 2 ends with top 13.
    mask.left += left;
    mask.top -= top;
    mask.width = right - left;
    mask.height = bottom - top;
}

bool Inside(const Shape& shape, double x, double y) {
    for (const Rect& rect : shape.rects) {
        if (x >= rect.left && x < rect.right && y >= rect.bottom && y < rect.top) return true;
    }
    return false;
}

}  // namespace

SyntheticGlyphs::SyntheticGlyphs(std::vector<std::string> lacking, bool withoutFont, double widthScale)
    : lacking_(std::move(lacking)), withoutFont_(withoutFont), widthScale_(widthScale) {}

std::string SyntheticGlyphs::Unavailable() const {
    return withoutFont_ ? compose::kNoCaptionFont : std::string();
}

bool SyntheticGlyphs::Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) {
    asked_.fetch_add(1);
    mask = compose::GlyphMask{};
    if (withoutFont_ || character.empty() || letterSize <= 0) return false;
    // Lacking characters are compared as whole byte strings.
    if (std::find(lacking_.begin(), lacking_.end(), character) != lacking_.end()) return false;
    Shape shape = ShapeOf(character);
    // Only horizontal measures are scaled; heights stay as they are.
    shape.advance *= widthScale_;
    for (Rect& rect : shape.rects) {
        rect.left *= widthScale_;
        rect.right *= widthScale_;
    }
    const double size = letterSize;
    mask.advance = static_cast<int>(std::lround(shape.advance * size));
    // Shapes without ink, such as spaces, succeed with an advance and an empty mask.
    if (shape.rects.empty()) return true;
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const Rect& rect : shape.rects) {
        left = std::min(left, rect.left);
        right = std::max(right, rect.right);
        bottom = std::min(bottom, rect.bottom);
        top = std::max(top, rect.top);
    }
    // The pixel box covers the rectangles' union: floor at the low edges, ceil at the high ones.
    // Example: at size 20 the upper-case block 0.07–0.48 × 0–0.72 gives left 1, width 9, top 15,
    // height 15 and advance 11.
    mask.left = static_cast<int>(std::floor(left * size));
    mask.width = static_cast<int>(std::ceil(right * size)) - mask.left;
    mask.top = static_cast<int>(std::ceil(top * size));
    mask.height = mask.top - static_cast<int>(std::floor(bottom * size));
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    for (int row = 0; row < mask.height; ++row) {
        for (int column = 0; column < mask.width; ++column) {
            int inside = 0;
            for (int j = 0; j < 4; ++j) {
                for (int i = 0; i < 4; ++i) {
                    // Sample centres lie at quarter steps inside the pixel and are turned back
                    // into fractions of the letter size; rows count down from the top edge.
                    const double x = (mask.left + column + (i + 0.5) / 4) / size;
                    const double y = (mask.top - row - (j + 0.5) / 4) / size;
                    inside += Inside(shape, x, y) ? 1 : 0;
                }
            }
            // The 16 samples map onto 0–255 with rounding: all 16 inside gives 255, 8 give 128.
            mask.coverage[static_cast<std::size_t>(row) * mask.width + column] = static_cast<std::uint8_t>((inside * 255 + 8) / 16);
        }
    }
    // Border pixels that floor and ceil added but no sample hit are cut away here.
    Trim(mask);
    return true;
}

compose::LetterMetrics SyntheticGlyphs::Metrics(int letterSize) {
    // Example: a letter size of 20 gives 18 and 2.
    return {static_cast<int>(std::lround(0.88 * letterSize)), static_cast<int>(std::lround(0.12 * letterSize))};
}

InstalledGlyphs::InstalledGlyphs(compose::GlyphSource* source) : before_(compose::InstalledGlyphSource()) {
    // before_ is read in the initialiser, before the new source replaces it, so that the
    // destructor can put it back.
    compose::InstallGlyphSource(source);
}

InstalledGlyphs::~InstalledGlyphs() {
    compose::InstallGlyphSource(before_);
}

}  // namespace testing_support
