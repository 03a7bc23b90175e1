// Puts a set of files made in memory into a folder all at once: either every one of them is
// there afterwards, or the folder is as it was.
#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"

namespace compose {

struct FolderFile {
    std::string name;  // within the folder; may name one level of subfolder ("主图\01.gif")
    vorlin::Bytes bytes;
};

struct PutOutcome {
    bool written = false;
    std::string failedPath;  // the file or folder that could not be written
    std::string reason;      // why, in the user's language
};

// Creates the folder when missing, writes every file into a staging folder inside it (on its
// volume, so that each is moved, never copied), then moves them to their names; a file of the
// same name is replaced, and the files named in `staleNames` (left by an earlier export) are
// removed. On any failure every file and folder made is removed and every replaced or removed file
// is back where it was. A read-only file in the way is a failure before anything is written.
PutOutcome PutFilesInFolder(const std::string& folder, const std::vector<FolderFile>& files,
                            const std::vector<std::string>& staleNames);

// Whether a file (not a folder) is at the path.
bool IsFile(const std::string& path);

}  // namespace compose
