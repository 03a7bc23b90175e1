/*
 * Edits the album held by the album window's keeper, at the entry selected in the list. Each edit
 * copies the album, changes the copy and hands it to CommitAlbum. CommitAlbum puts the copy in
 * place, re-shows the list and writes the file, and the selection is set afterwards. If the window
 * has no state, its state has no keeper, or nothing is selected, the edit does nothing.
 */
#include "albumwindow/album_edits.h"

#include <utility>

#include "albumwindow/album_list.h"
#include "albumwindow/album_notices.h"
#include "albumwindow/album_window.h"

namespace albumwindow {
namespace {

AlbumKeeper* KeeperOf(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    return state != nullptr ? state->keeper : nullptr;
}

int Selected(HWND albumWindow) { return SelectedEntry(GetDlgItem(albumWindow, kEntryList)); }

}  // namespace

void MoveSelectedEntry(HWND albumWindow, int step) {
    AlbumKeeper* keeper = KeeperOf(albumWindow);
    const int from = Selected(albumWindow);
    if (keeper == nullptr || from < 0) return;
    // A target out of range beeps and changes nothing: from 0 with step −1 gives −1, and from the
    // last index with +1 gives the entry count.
    const int to = from + step;
    if (to < 0 || to >= static_cast<int>(keeper->album.entries.size())) {
        MessageBeep(MB_OK);
        return;
    }
    compose::Album changed = keeper->album;
    std::swap(changed.entries[static_cast<std::size_t>(from)], changed.entries[static_cast<std::size_t>(to)]);
    CommitAlbum(*keeper, std::move(changed));
    // The selection is set after the commit, which re-shows the entries, so the moved entry stays
    // selected at its new place.
    SelectAlbumEntry(albumWindow, to);
}

void RemoveSelectedEntry(HWND albumWindow) {
    AlbumKeeper* keeper = KeeperOf(albumWindow);
    const int at = Selected(albumWindow);
    if (keeper == nullptr || at < 0 || at >= static_cast<int>(keeper->album.entries.size())) return;
    compose::Album changed = keeper->album;
    changed.entries.erase(changed.entries.begin() + at);
    // The count is taken before the copy is moved away. Removing index 1 of 5 leaves 4 and selects
    // index 1, the old next entry. Removing index 4 of 5 selects index 3. Removing the only entry
    // selects nothing.
    const int remaining = static_cast<int>(changed.entries.size());
    CommitAlbum(*keeper, std::move(changed));
    if (remaining > 0) SelectAlbumEntry(albumWindow, at < remaining ? at : remaining - 1);
}

void ClearAlbum(HWND albumWindow) {
    AlbumKeeper* keeper = KeeperOf(albumWindow);
    if (keeper == nullptr || keeper->album.entries.empty()) return;
    const std::string question =
        "要清空专辑吗？专辑里的 " + std::to_string(keeper->album.entries.size()) + " 个表情都会被删除。";
    if (!AskUser(question)) return;
    // The question's box let messages through: the keeper may have gone with the main window.
    keeper = KeeperOf(albumWindow);
    if (keeper != nullptr) CommitAlbum(*keeper, compose::Album());
}

void ShowSelectedEntry(HWND albumWindow) {
    AlbumKeeper* keeper = KeeperOf(albumWindow);
    const int at = Selected(albumWindow);
    if (keeper == nullptr || keeper->links.showEntry == nullptr || at < 0 ||
        at >= static_cast<int>(keeper->album.entries.size())) {
        return;
    }
    keeper->links.showEntry(keeper->mainWindow, keeper->album.entries[static_cast<std::size_t>(at)]);
}

}  // namespace albumwindow
