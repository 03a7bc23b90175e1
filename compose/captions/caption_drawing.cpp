/*
 * Draws a caption into a band of straight-alpha pixels. The layout's glyph masks are merged into
 * one coverage map over the box the caption covers, and a stroke coverage map is swept from it.
 * Each pixel then combines the two in the style's colours. LayCaption lays the band over a picture
 * of the same side.
 */
#include "compose/captions/caption_drawing.h"

#include <algorithm>

#include "compose/captions/caption_layout.h"
#include "compose/captions/caption_stroke.h"
#include "compose/pixels/matte.h"
#include "compose/pixels/scratch.h"

namespace compose {
namespace {

// The letters' colour at coverage `letters` over the stroke's colour at coverage `stroke`, as a
// straight-alpha pixel.
std::uint32_t LettersOverStroke(const CaptionColours& colours, std::uint32_t letters, std::uint32_t stroke) {
    // Raising the stroke to the letters' coverage keeps every lettered pixel at least as covered
    // as the stroke under it; with both at zero the pixel is transparent.
    if (stroke < letters) stroke = letters;
    if (stroke == 0) return 0;
    // Each colour keeps its RGB and takes the coverage as its alpha.
    return Over((colours.letters & 0xFFFFFFu) | letters << 24, (colours.stroke & 0xFFFFFFu) | stroke << 24);
}

}  // namespace

bool DrawCaption(std::string_view caption, int size, CaptionStyle style, GlyphSource& source, CaptionLayer& layer) {
    layer = CaptionLayer{};
    CaptionLayout layout;
    if (!LayOutCaption(caption, size, source, layout)) return false;
    layer.size = size;
    layer.letterSize = layout.letterSize;
    layer.lines = layout.lines;
    // Set before the empty check, so a caption with no ink yields a layer whose top is the side
    // and whose band has no rows.
    layer.top = size;
    layer.band.width = size;
    if (layout.lines == 0) return true;
    layer.top = layout.top;
    layer.band.height = layout.bottom - layout.top;
    layer.band.pixels.assign(static_cast<std::size_t>(size) * layer.band.height, 0u);

    // The letters' coverage over the box the caption covers, then the stroke swept from it.
    const int left = layout.left, width = layout.right - layout.left, height = layer.band.height;
    Scratch<std::vector<std::uint8_t>> borrowedLetters, borrowedStroke;
    std::vector<std::uint8_t>& letters = *borrowedLetters;
    std::vector<std::uint8_t>& stroke = *borrowedStroke;
    letters.assign(static_cast<std::size_t>(width) * height, 0);
    for (const PlacedLetter& letter : layout.letters) {
        for (int y = 0; y < letter.mask.height; ++y) {
            const int row = letter.y + y - layout.top;
            if (row < 0 || row >= height) continue;
            for (int x = 0; x < letter.mask.width; ++x) {
                const int column = letter.x + x - left;
                if (column < 0 || column >= width) continue;
                const std::uint8_t coverage = letter.mask.coverage[static_cast<std::size_t>(y) * letter.mask.width + x];
                std::uint8_t& target = letters[static_cast<std::size_t>(row) * width + column];
                // Where glyphs overlap, the larger coverage wins, so a pixel stays within 0 to
                // 255.
                target = std::max(target, coverage);
            }
        }
    }
    SweepDisc(letters, width, height, StrokeRadius256(layout.letterSize), stroke);

    const CaptionColours colours = ColoursOf(style);
    for (int y = 0; y < height; ++y) {
        // Rows of the band span the whole square. Writing starts at the box's left column, and the
        // columns outside the box keep the zero they were filled with.
        std::uint32_t* row = layer.band.pixels.data() + static_cast<std::size_t>(y) * size + left;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            row[x] = LettersOverStroke(colours, letters[at], stroke[at]);
        }
    }
    return true;
}

void LayCaption(const CaptionLayer& layer, Picture& picture) {
    // A picture of another side, or a band not the layer's width, is left unchanged.
    if (picture.width != layer.size || picture.height != layer.size || layer.band.width != layer.size) return;
    for (int y = 0; y < layer.band.height; ++y) {
        const std::uint32_t* source = layer.band.pixels.data() + static_cast<std::size_t>(y) * layer.size;
        std::uint32_t* target = picture.pixels.data() + static_cast<std::size_t>(layer.top + y) * layer.size;
        for (int x = 0; x < layer.size; ++x) {
            // Transparent band pixels are skipped, leaving the picture's pixel as it was.
            if (source[x] != 0) target[x] = Over(source[x], target[x]);
        }
    }
}

}  // namespace compose
