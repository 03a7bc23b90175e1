// --album: an album's submission folder for a sticker store, from codes or a list file.
#pragma once

#include "cli/console_output.h"
#include "cli/options.h"

namespace cli {

// Writes the folder whole or not at all; 0 when written, 2 when the album does not fit the preset
// or the list cannot be read, 1 when a file cannot be written or the export is interrupted.
int RunAlbum(const AlbumRequest& request, ConsoleOutput& console);

}  // namespace cli
