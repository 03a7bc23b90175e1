// "导出透明 PNG…": the current emoticon at the output size (with the white outline when chosen and
// its caption in the chosen style), written to a file chosen in a save dialog (PNG, GIF or BMP by
// the name's extension), whole or not at all. A moving emoticon is an animated GIF, or an APNG for
// a ".png" name.
#pragma once

#include "compose/emoticon/recipe.h"
#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow {

// The dialog offers the recipe's file stem as the name ("E07-G03-F12 好的.png"), "<stem>.gif" for
// a moving emoticon, in the folder of the last export this session. At a size too small for
// captions the emoticon leaves without its caption, named without it, and the user is told once.
// A name typed without an extension gets the one of the chosen filter. A file that cannot be
// written gets the save command's notice "图片未保存：" with the reason; an existing file stays
// as it was.
void ExportPicture(forms::Form& form, EmoticonState& state, const compose::Recipe& current);

// The path to write for a name the dialog returned, given where its extension starts (as the
// dialog reports it: 0 or the name's end when there is none) and the chosen filter (1-based).
std::string PathWithExtension(const std::string& path, unsigned extensionOffset, unsigned filterIndex);

}  // namespace mainwindow
