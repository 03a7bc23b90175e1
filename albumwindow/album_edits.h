// The album window's edits of the album, on the list's selected entry; each writes the file.
#pragma once

#include <windows.h>

namespace albumwindow {

// Moves the selected entry one place up (−1) or down (+1), keeping it selected.
void MoveSelectedEntry(HWND albumWindow, int step);
// Removes the selected entry; the next one (or the new last) is selected.
void RemoveSelectedEntry(HWND albumWindow);
// Empties the album once the user has said yes to the question.
void ClearAlbum(HWND albumWindow);
// Shows the selected entry in the main window as a pasted code does.
void ShowSelectedEntry(HWND albumWindow);

}  // namespace albumwindow
