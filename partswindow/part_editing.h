// Renaming and removing the user's own parts from the parts window. A rename is typed in a box
// that takes the status line's place (Enter keeps the name, Esc leaves it); a removal asks first.
#pragma once

#include <windows.h>

#include <string>

namespace partswindow {

inline constexpr char kNoticeTitle[] = "Vorlin工具温馨提示";

// A message box in the program's notice style, owned by the parts window.
void Tell(HWND partsWindow, const std::string& text, UINT icon);

// Opens the rename box on the own part under the cursor, with its name selected.
void StartRename(HWND partsWindow);

// Ends the rename: `keep` checks the typed name and renames the part (a refused name is told and
// the box stays for another try); otherwise the name stays as it was.
void EndRename(HWND partsWindow, bool keep);

// Asks, then removes the own part under the cursor from the folder and from every list.
void RemoveCursorPart(HWND partsWindow);

// After the own parts changed here: the window and then the main window list them anew.
void TellPartsChanged(HWND partsWindow);

}  // namespace partswindow
