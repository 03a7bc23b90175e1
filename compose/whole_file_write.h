// Writes a file so that it is either complete or not touched at all.
#pragma once

#include <string>

#include "core/bytes.h"

namespace compose {

struct WriteOutcome {
    bool written = false;
    std::string reason;  // why not, in the user's language, when not written
};

// Writes the bytes to a temporary file in the target's folder and puts it in place only once it
// is complete: ReplaceFileA over an existing file, MoveFileExA otherwise. On any failure the
// temporary file is removed and an existing target stays as it was.
WriteOutcome WriteWholeFile(const std::string& path, vorlin::ByteView bytes);

}  // namespace compose
