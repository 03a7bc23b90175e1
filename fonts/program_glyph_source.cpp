/*
 * One glyph source for the whole run, made at the first call and never deleted.
 */
#include "fonts/program_glyph_source.h"

namespace fonts {

SystemGlyphSource& ProgramGlyphSource() {
    static SystemGlyphSource* const source = new SystemGlyphSource();
    return *source;
}

}  // namespace fonts
