// What the album tells the user, in the program's notice style.
#pragma once

#include <string>

#include "compose/albums/album.h"
#include "compose/emoticon/recipe.h"

namespace albumwindow {

inline constexpr char kNoticeTitle[] = "Vorlin工具温馨提示";

// A message box without an owner, modal for the whole task.
void TellUser(const std::string& text, bool isError);
// A yes/no question in the same style; true for yes.
bool AskUser(const std::string& question);

std::string AlreadyInAlbumText(const compose::Recipe& recipe);
std::string AlbumFullText();
// Why the album cannot be exported while an entry names an own part this machine lacks: "专辑不能
// 导出：第 3 个表情 E07-G00-FU3FA2C1 用到的自制部件 FU3FA2C1 本机没有"; empty when none does.
std::string MissingPartText(const compose::Album& album);

}  // namespace albumwindow
