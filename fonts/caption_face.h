// Which of the caption faces the system really has. GDI hands out some other face for a name it
// does not know, without a word: only its list of installed families tells.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace fonts {

// The faces captions are written in, best first, each under the names systems list it by:
// 微软雅黑 (Microsoft YaHei), then 黑体 (SimHei).
std::vector<std::string> CaptionFaceNames();

// The first of `names` that the device context's system lists as an installed family with
// Chinese (GB2312) characters; empty when none is.
std::string FirstInstalledFace(HDC dc, const std::vector<std::string>& names);

}  // namespace fonts
