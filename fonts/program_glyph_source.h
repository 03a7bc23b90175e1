// The glyph source the program draws its captions with, for the whole run.
#pragma once

#include "fonts/system_glyph_source.h"

namespace fonts {

// Made at the first call, which costs nothing: no font or DC is made before the first letter.
// Never destroyed, so that a drawing still under way on another thread at exit finds it.
SystemGlyphSource& ProgramGlyphSource();

}  // namespace fonts
