/*
 * Draws every character except the lacked one as a solid square frame standing on the baseline,
 * with striped bars in up to four bands chosen by a hash of its bytes, and gives fixed ascent and
 * descent proportions. UseBlockLetters installs one shared instance for the run.
 */
#include "tests/captionwindow/block_letters.h"

namespace captionwindow_tests {

bool BlockLetters::Glyph(std::string_view character, int letterSize, compose::GlyphMask& mask) {
    if (character == kLackedCharacter) return false;
    mask = compose::GlyphMask();
    // The side is four fifths of the letter size but at least 4; for a letter size of 20 the side
    // is 16, the advance 16 + 2 + 1 = 19 and the stroke 2. A space gets the advance only, with no
    // pixels.
    const int side = letterSize * 4 / 5 > 4 ? letterSize * 4 / 5 : 4;
    mask.advance = side + letterSize / 8 + 1;
    if (character == " ") return true;
    mask.width = mask.height = side;
    mask.left = letterSize / 16;
    mask.top = side;  // standing on the baseline
    mask.coverage.assign(static_cast<std::size_t>(side) * side, 0);
    unsigned bits = 0;
    // Only the low four bits of this byte hash matter, one per band; inside a set band, only
    // alternate rows are filled, which gives stripes.
    for (char byte : character) bits = bits * 131 + static_cast<unsigned char>(byte);
    const int stroke = side / 8 > 1 ? side / 8 : 1;
    for (int y = 0; y < side; ++y) {
        // Four bands inside the frame, each filled or not by one bit of the character.
        const int band = (y - stroke) * 4 / (side - 2 * stroke > 0 ? side - 2 * stroke : 1);
        const bool bar = y >= stroke && y < side - stroke && band >= 0 && band < 4 && ((bits >> band) & 1) != 0 &&
                         (y - stroke) % 2 == 0;
        for (int x = 0; x < side; ++x) {
            const bool frame = x < stroke || y < stroke || x >= side - stroke || y >= side - stroke;
            mask.coverage[static_cast<std::size_t>(y) * side + x] = frame || bar ? 255 : 0;
        }
    }
    return true;
}

compose::LetterMetrics BlockLetters::Metrics(int letterSize) {
    compose::LetterMetrics metrics;
    metrics.ascent = letterSize * 7 / 8;
    metrics.descent = letterSize - metrics.ascent;
    return metrics;
}

void UseBlockLetters() {
    static BlockLetters letters;
    compose::InstallGlyphSource(&letters);
}

}  // namespace captionwindow_tests
