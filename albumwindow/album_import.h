// "从清单导入…": an exported album's 专辑清单.txt read into the album.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "compose/albums/album.h"

namespace albumwindow {

// What reading a list into an album did.
struct ListMerge {
    compose::Album album;  // the album with the list's new entries at its end
    int added = 0;
    std::vector<std::string> alreadyThere;  // codes the album had
    int notTaken = 0;                        // entries past the album's limit
};
ListMerge MergeList(const compose::Album& album, const compose::Album& list);

// The sentence for what was left out of an import; empty when nothing was.
std::string LeftOutText(const ListMerge& merge, const std::vector<int>& skippedLines);

// Lets the user choose a list file, reads it and adds its entries to the album window's album,
// telling what was skipped and why.
void ImportList(HWND albumWindow);

}  // namespace albumwindow
