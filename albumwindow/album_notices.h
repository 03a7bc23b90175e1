// What the album tells the user, in the program's notice style.
#pragma once

#include <string>

#include "compose/emoticon/recipe.h"

namespace albumwindow {

inline constexpr char kNoticeTitle[] = "Vorlin工具温馨提示";

// A message box without an owner, modal for the whole task.
void TellUser(const std::string& text, bool isError);
// A yes/no question in the same style; true for yes.
bool AskUser(const std::string& question);

std::string AlreadyInAlbumText(const compose::Recipe& recipe);
std::string AlbumFullText();

}  // namespace albumwindow
