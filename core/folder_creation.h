// Makes sure a folder exists, creating it and its missing parents: the engine writes albums and
// their exports into folders that may not be there yet.
#pragma once

#include <string>
#include <vector>

namespace vorlin {

struct FolderOutcome {
    bool ready = false;
    std::string failedPath;  // the folder that could not be made, when not ready
    std::string reason;      // why, in the user's language
    std::vector<std::string> made;  // the folders this call made, deepest first, when ready
};

// Creates each missing folder of the path from the top down; an existing folder is fine, a file
// in the way is not. Paths are in the system code page: a GBK trail byte may have the value of '\'.
// A name Windows would change (ending in a dot or a space) or take for a device (CON, NUL) is
// refused before anything is made, and when a folder cannot be made, those made before it are
// removed again: a failure leaves nothing behind.
FolderOutcome CreateFolderWithParents(const std::string& path);

bool IsFolder(const std::string& path);

}  // namespace vorlin
