// Makes sure a folder exists, creating it and its missing parents: the engine's, which the album
// export uses as well.
#pragma once

#include "core/folder_creation.h"

namespace cli {

using vorlin::CreateFolderWithParents;
using vorlin::FolderOutcome;

}  // namespace cli
