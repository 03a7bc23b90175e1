// Makes sure a folder exists, creating it and its missing parents: the engine's, which the album
// export uses as well.
#pragma once

#include "compose/folder_creation.h"

namespace cli {

using compose::CreateFolderWithParents;
using compose::FolderOutcome;

}  // namespace cli
