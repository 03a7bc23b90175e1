/*
 * Keeps one AlbumKeeper per main window, stored as a window property of that window. AlbumOf makes
 * the keeper and reads the album file on first use. CommitAlbum replaces the album, re-shows the
 * album window and writes the file. ReleaseAlbum closes the album window and frees the keeper.
 */
#include "albumwindow/album_keeper.h"

#include <memory>
#include <utility>

#include "albumwindow/album_notices.h"
#include "albumwindow/album_window.h"
#include "forms/window_property.h"

namespace albumwindow {
namespace {

// The keeper, owned by the main window through this property and freed by ReleaseAlbum.
constexpr char kKeeperProperty[] = "Vorlin_Album";

void ReadAlbumFile(AlbumKeeper& keeper) {
    keeper.loaded = true;
    keeper.path = compose::AlbumFilePath();
    // With no path the album stays empty here; CommitAlbum tells of the missing folder at each
    // change.
    if (keeper.path.empty()) return;
    const compose::AlbumLoad load = compose::LoadAlbumFile(keeper.path);
    // The album read is kept even when an error is reported.
    keeper.album = load.read.album;
    if (!load.error.empty()) TellUser(load.error, true);
    if (!load.read.skippedLines.empty()) TellUser(compose::SkippedLinesNotice(load.read.skippedLines), false);
}

}  // namespace

AlbumKeeper* ExistingAlbumOf(HWND mainWindow) {
    return forms::AttachedTo<AlbumKeeper>(mainWindow, kKeeperProperty);
}

AlbumKeeper* AlbumOf(HWND mainWindow, const MainWindowLinks& links) {
    AlbumKeeper* keeper = ExistingAlbumOf(mainWindow);
    if (keeper == nullptr && mainWindow != nullptr) {
        auto made = std::make_unique<AlbumKeeper>();
        made->mainWindow = mainWindow;
        keeper = forms::AttachToWindow(mainWindow, kKeeperProperty, std::move(made));
    }
    if (keeper == nullptr) return nullptr;
    // The links are refreshed on every call, so the latest ones given by the main window are used.
    keeper->links = links;
    // Marked read before the notices: their boxes let messages through, and a second use must
    // not read the file again meanwhile.
    if (!keeper->loaded) ReadAlbumFile(*keeper);
    return keeper;
}

void ReleaseAlbum(HWND mainWindow) {
    AlbumKeeper* keeper = ExistingAlbumOf(mainWindow);
    if (keeper == nullptr) return;
    // The album window is closed while the keeper still exists, since the window's state points at
    // it.
    CloseAlbumWindow(keeper->window);
    forms::DetachFromWindow<AlbumKeeper>(mainWindow, kKeeperProperty);
}

void CommitAlbum(AlbumKeeper& keeper, compose::Album changed) {
    keeper.album = std::move(changed);
    // The list is re-shown before the file is written, so a failed write's box appears over the
    // changed list.
    if (IsAlbumWindow(keeper.window)) ShowAlbumEntries(keeper.window);
    if (keeper.path.empty()) {
        TellUser("专辑无法保存：系统没有应用程序数据文件夹（APPDATA）", true);
        return;
    }
    const std::string error = compose::SaveAlbumFile(keeper.path, keeper.album);
    if (!error.empty()) TellUser(error, true);
}

bool AddRecipe(AlbumKeeper& keeper, const compose::Recipe& recipe) {
    // Works on a copy, so a refused add leaves both the album and its file untouched.
    compose::Album changed = keeper.album;
    switch (compose::AddToAlbum(changed, recipe)) {
    case compose::AlbumAdd::Added: break;
    case compose::AlbumAdd::AlreadyThere: TellUser(AlreadyInAlbumText(recipe), false); return false;
    case compose::AlbumAdd::Full: TellUser(AlbumFullText(), false); return false;
    case compose::AlbumAdd::Invalid: MessageBeep(MB_OK); return false;
    }
    CommitAlbum(keeper, std::move(changed));
    if (IsAlbumWindow(keeper.window)) SelectAlbumEntry(keeper.window, static_cast<int>(keeper.album.entries.size()) - 1);
    return true;
}

}  // namespace albumwindow
