/*
 * Reads a list file chosen by the user into the album. The file is read whole, parsed by
 * compose::ReadAlbumText and merged entry by entry with MergeList, and LeftOutText turns the
 * merge's counts into a notice. Only a merge that added something is committed, which writes the
 * album file and re-shows the list.
 */
#include "albumwindow/album_import.h"

#include <commdlg.h>

#include <utility>

#include "albumwindow/album_notices.h"
#include "albumwindow/album_window.h"
#include "albumwindow/album_window_state.h"
#include "compose/albums/album_export.h"
#include "core/file_dialogs.h"

namespace albumwindow {
namespace {

// At most this many already-present codes are named; the rest are only counted.
constexpr std::size_t kCodesShown = 10;
// A list holds at most 120 short lines: anything far larger is no list.
constexpr DWORD kLargestList = 1 << 20;

std::string ChooseListFile(HWND owner) {
    char path[MAX_PATH] = {};
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof(open);
    open.hwndOwner = owner;
    // The filter is pairs of name and pattern, each ending in a nul, with the whole ending in a
    // second nul (the literal's own).
    open.lpstrFilter = "专辑清单 (*.txt)\0*.txt\0所有文件 (*.*)\0*.*\0";
    open.lpstrFile = path;
    open.nMaxFile = sizeof(path);
    open.lpstrTitle = "从清单导入";
    // OFN_NOCHANGEDIR leaves the process's current directory where it was before the dialog.
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // An empty path means the user cancelled or the dialog failed.
    return vorlin::ShowOpenFileDialog(open) ? std::string(path) : std::string();
}

std::string ReadReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "文件不存在";
    case ERROR_ACCESS_DENIED: return "没有读取权限";
    case ERROR_SHARING_VIOLATION: return "文件正被其他程序使用";
    default: return "系统错误 " + std::to_string(error);
    }
}

// The file's bytes, or an empty optional-like flag with the sentence that names file and reason.
bool ReadListFile(const std::string& path, std::string& text, std::string& error) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "无法读取清单 " + path + "：" + ReadReason(GetLastError());
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    // A size over 1 MiB, or one that GetFileSize cannot report, is refused without reading.
    bool read = size != INVALID_FILE_SIZE && size <= kLargestList;
    if (read) {
        text.assign(size, '\0');
        DWORD got = 0;
        // A zero-length file counts as read, with empty text, and ReadFile is not called.
        read = size == 0 || (ReadFile(file, &text[0], size, &got, nullptr) && got == size);
        if (!read) error = "无法读取清单 " + path + "：" + ReadReason(GetLastError());
    } else {
        error = "无法读取清单 " + path + "：文件太大，不是专辑清单";
    }
    CloseHandle(file);
    return read;
}

}  // namespace

ListMerge MergeList(const compose::Album& album, const compose::Album& list) {
    ListMerge merge;
    merge.album = album;
    // Each entry is tried against the album as grown so far, in list order, so added entries land
    // at the end in the list's order.
    for (const compose::Recipe& recipe : list.entries) {
        switch (compose::AddToAlbum(merge.album, recipe)) {
        case compose::AlbumAdd::Added: ++merge.added; break;
        case compose::AlbumAdd::AlreadyThere: merge.alreadyThere.push_back(compose::RecipeCode(recipe)); break;
        case compose::AlbumAdd::Full:
        case compose::AlbumAdd::Invalid: ++merge.notTaken; break;
        }
    }
    return merge;
}

std::string LeftOutText(const ListMerge& merge, const std::vector<int>& skippedLines) {
    std::string text;
    if (!merge.alreadyThere.empty()) {
        text += "专辑里已有，没有再加：";
        for (std::size_t index = 0; index < merge.alreadyThere.size() && index < kCodesShown; ++index) {
            text += (index == 0 ? "" : "、") + merge.alreadyThere[index];
        }
        // With 12 codes already there, the first 10 are joined by 、 and " 等 12 个" follows.
        if (merge.alreadyThere.size() > kCodesShown) text += " 等 " + std::to_string(merge.alreadyThere.size()) + " 个";
    }
    if (merge.notTaken > 0) {
        // The parts are separated by CRLF for the message box.
        if (!text.empty()) text += "\r\n";
        text += AlbumFullText() + "（" + std::to_string(merge.notTaken) + " 个没有加入）";
    }
    if (!skippedLines.empty()) {
        if (!text.empty()) text += "\r\n";
        text += compose::SkippedLinesNotice(skippedLines);
    }
    return text;
}

void ImportList(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->keeper == nullptr) return;
    const std::string path = ChooseListFile(albumWindow);
    state = AlbumWindowStateOf(albumWindow);  // the dialog let messages through
    if (path.empty() || state == nullptr || state->keeper == nullptr) return;
    std::string text, error;
    if (!ReadListFile(path, text, error)) {
        TellUser(error, true);
        return;
    }
    const compose::AlbumRead list = compose::ReadAlbumText(text);
    ListMerge merge = MergeList(state->keeper->album, list.album);
    const std::string leftOut = LeftOutText(merge, list.skippedLines);
    const int added = merge.added;
    // Nothing is committed, and so nothing is written, when no entry was new.
    if (added > 0) {
        CommitAlbum(*state->keeper, std::move(merge.album));
        // Selects the last entry, which is the last one this import added.
        SelectAlbumEntry(albumWindow, static_cast<int>(state->keeper->album.entries.size()) - 1);
    }
    const std::string done = "从清单加入了 " + std::to_string(added) + " 个表情";
    ShowStatus(albumWindow, done);
    // The box is shown only when something was left out; the status line always gives the count,
    // even 0.
    if (!leftOut.empty()) TellUser(done + "。\r\n" + leftOut, false);
}

}  // namespace albumwindow
