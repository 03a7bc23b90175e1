// Makes sure a folder exists, creating it and its missing parents: the engine writes albums and
// their exports into folders that may not be there yet.
#pragma once

#include <string>

namespace vorlin {

struct FolderOutcome {
    bool ready = false;
    std::string failedPath;  // the folder that could not be made, when not ready
    std::string reason;      // why, in the user's language
};

// Creates each missing folder of the path from the top down; an existing folder is fine, a file
// in the way is not. Paths are in the system code page: a GBK trail byte may have the value of '\'.
FolderOutcome CreateFolderWithParents(const std::string& path);

bool IsFolder(const std::string& path);

}  // namespace vorlin
