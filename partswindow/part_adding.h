// Adding pictures as the user's own parts of the group showing: files chosen in the open dialog
// (several at once) or dropped on the window. Each file is added through the own-parts folder,
// with the background kept when "保留背景" is checked, and every file's outcome is told in one
// message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace partswindow {

// "添加图片…": the open dialog with multiple selection, for PNG, JPEG, GIF and BMP files.
void AddChosenPictures(HWND partsWindow);

// The files dropped on the window (kept in its state at the drop).
void AddDroppedPictures(HWND partsWindow);

// Adds the files as parts of the group showing, tells the outcome and puts the cursor on the last
// part added (or found there already).
void AddPictures(HWND partsWindow, const std::vector<std::string>& files);

// The paths an open dialog with multiple selection returned in its buffer: one full path, or the
// folder followed by the names, each ended by a zero, the whole ended by two.
std::vector<std::string> ChosenPaths(const char* buffer, std::size_t size);

}  // namespace partswindow
