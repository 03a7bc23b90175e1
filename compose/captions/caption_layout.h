// Where the words of a caption go on a size × size square: at the bottom, centred, as large as the
// width allows, on one line or two balanced ones, with room for the stroke round the letters.
#pragma once

#include <string_view>
#include <vector>

#include "compose/captions/glyph_source.h"

namespace compose {

// The rule the letter size follows on a square of a side, in pixels. Letters are as large as the
// width allows up to a cap, which keeps the caption from crowding out the emoticon: one line up to
// a fifth of the side, two lines (taller together) up to 0.14 of it. A caption goes on two lines
// when one line would need letters under 0.12 of the side; letters are never under a tenth of it.
struct CaptionSizing {
    int largestOneLine = 0;
    int largestTwoLines = 0;
    int legibleOneLine = 0;
    int smallest = 0;  // the floor: a tenth of the side, rounded up
    int margin = 0;    // clear pixels to each side of the widest line and below the last one
};
CaptionSizing CaptionSizingFor(int size);

// The stroke reaches an eighth of the letter size beyond the letters' edges; in 1/256 pixel.
inline int StrokeRadius256(int letterSize) {
    return letterSize * 32;
}
// The whole pixels a stroke of that radius can touch beyond a letter's edge.
inline int StrokeReach(int letterSize) {
    return (letterSize + 7) / 8;
}

// A character with ink, and where the top-left pixel of its coverage lies on the square.
struct PlacedLetter {
    GlyphMask mask;
    int x = 0;
    int y = 0;
};

struct CaptionLayout {
    int letterSize = 0;  // the letters' em, in pixels
    int lines = 0;       // 1 or 2; 0 when no character leaves ink
    int margin = 0;      // clear pixels left to each side of the widest line (below the sizing's
                         // margin only when the floor's letters need the room)
    std::vector<PlacedLetter> letters;
    // What the caption covers with its stroke, [left, right) × [top, bottom), inside the square:
    // its full reach, which the stroke's rim falls a pixel short of by a faint edge pixel.
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The caption (one CheckCaptionText accepted) laid out with the source's letters for a square of
// the side. The largest letter size whose lines fit inside the margins; two lines split where
// their widths are closest, rather between words, characters and punctuation than inside a run of
// ASCII letters and digits. If two lines need letters under the floor, the floor is kept and the
// side margins give way, down to none; only lines that would not fit the whole width then take
// smaller letters. False, with an empty layout, when the source cannot draw a character.
bool LayOutCaption(std::string_view caption, int size, GlyphSource& source, CaptionLayout& layout);

}  // namespace compose
