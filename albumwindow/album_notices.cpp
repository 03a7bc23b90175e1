/*
 * Builds and shows the album window's notices and questions in a message box, all under one title.
 */
#include "albumwindow/album_notices.h"

#include "compose/albums/album.h"
#include "forms/services.h"

namespace albumwindow {

void TellUser(const std::string& text, bool isError) {
    forms::ShowMessage(text.c_str(), MB_OK | (isError ? MB_ICONERROR : MB_ICONWARNING), kNoticeTitle);
}

bool AskUser(const std::string& question) {
    // MB_DEFBUTTON2 makes No the default, so pressing Enter alone answers no.
    return forms::ShowMessage(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kNoticeTitle) == IDYES;
}

std::string AlreadyInAlbumText(const compose::Recipe& recipe) {
    return "专辑里已经有 " + compose::RecipeCode(recipe) + "，没有再加一次";
}

std::string AlbumFullText() {
    return "专辑已满：最多 " + std::to_string(compose::kMaxAlbumEntries) + " 个表情，请先删除一些";
}

std::string MissingPartText(const compose::Album& album) {
    // Only the first entry with a missing part is named, counted from 1: a missing part in the
    // third entry gives 第 3 个.
    for (std::size_t at = 0; at < album.entries.size(); ++at) {
        const std::string missing = compose::RecipeMissingPart(album.entries[at]);
        if (missing.empty()) continue;
        return "专辑不能导出：第 " + std::to_string(at + 1) + " 个表情 " + compose::RecipeCode(album.entries[at]) +
               " 用到的自制部件 " + missing + " 本机没有";
    }
    return std::string();
}

}  // namespace albumwindow
