// Before anything is written: whether the system's font can draw the words a command asks for.
#pragma once

#include <string>
#include <string_view>

#include "compose/albums/album.h"

namespace cli {

struct CaptionLettersCheck {
    int exitCode = 0;     // kExitDone when the words can be drawn (or there are none)
    std::string problem;  // the sentence for the user, otherwise
};

// For the words every picture of a command says (empty: none, nothing to check). No font for
// captions at all is the machine's lack (kExitNotWritten, naming the fonts looked for); a
// character the font lacks is a mistake on the command line (kExitBadCommandLine, naming it).
CaptionLettersCheck CheckCaptionLetters(std::string_view caption);

// For an album: whether there is a font, when an entry has words. An entry with a character the
// font lacks is refused by the album's export, which names the entry.
CaptionLettersCheck CheckCaptionFont(const compose::Album& album);

}  // namespace cli
