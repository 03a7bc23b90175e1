// The system's folder chooser (SHBrowseForFolderA), for where an album is exported.
#pragma once

#include <windows.h>

#include <string>

namespace albumwindow {

// The folder the user chose, starting at `start` when it is given; empty when they cancelled or
// chose something that is no folder on a disk.
std::string ChooseFolder(HWND owner, const char* title, const std::string& start);

}  // namespace albumwindow
