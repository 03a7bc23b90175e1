// "另存为": keeps the composed emoticon in a file the user chooses.
#pragma once

#include "forms/form.h"

namespace mainwindow {

// Photographs 图片框4 as displayed, asks for a file name in the save dialog and writes the
// picture in the format the name's extension names (PNG, GIF, else BMP). Tells the user when the
// picture could not be taken or the file could not be written; never leaves a partial file.
void SaveAsCommand(forms::Form& form);

}  // namespace mainwindow
