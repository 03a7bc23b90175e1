// Writes a file so that it is either complete or not touched at all.
#pragma once

#include <string>

#include "core/bytes.h"

namespace vorlin {

struct WriteOutcome {
    bool written = false;
    std::string reason;  // why not, in the user's language, when not written
};

// Whether the bytes are forced to the disk before the file is put in place. Either way the file
// appears only once it is complete.
enum class Durability { Flushed, Cached };

// The defaults suit a file the user saves. Thousands of files written in one go (an export) leave
// the bytes to the system's cache, since forcing costs milliseconds a file, and make their
// temporary files in a small folder of their own, since in a folder of thousands of files every
// new name costs a look through all the others (under Wine, which matches names without regard
// to case by reading the folder).
struct WriteOptions {
    Durability durability = Durability::Flushed;
    // Where the temporary file is made; empty for the target's folder. It must be on the target's
    // volume, so that the finished file is moved into place, never copied.
    std::string temporaryFolder;
};

// Writes the bytes to a temporary file and puts it in place only once it is complete: MoveFileExA
// to a new name, ReplaceFileA over an existing file. On any failure the temporary file is removed
// and an existing target stays as it was.
WriteOutcome WriteWholeFile(const std::string& path, vorlin::ByteView bytes,
                            const WriteOptions& options = WriteOptions());

// Why a file could not be written, made or moved into place, in the user's language, from the
// system's error code (GetLastError).
std::string WriteFailureReason(unsigned long error);

}  // namespace vorlin
