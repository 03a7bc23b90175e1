// "模板…": saves the template for drawing new parts, a 240-px PNG that shows where the head, the
// eyes and the hands sit, where the user chooses in the save dialog.
#pragma once

#include <windows.h>

#include <string>

namespace partswindow {

void SaveTemplate(HWND partsWindow);

// Writes the template's PNG to the path, whole or not at all; empty when written, else the
// sentence that names the file and why.
std::string WriteTemplate(const std::string& path);

}  // namespace partswindow
