// "表情专辑": the tool window, owned by the main window, that shows the album's entries and edits,
// exports and imports it.
#pragma once

#include <windows.h>

#include <string>

#include "albumwindow/album_keeper.h"

namespace albumwindow {

inline constexpr char kAlbumClass[] = "VorlinAlbumWindow";
inline constexpr char kAlbumTitle[] = "表情专辑";

// Control identifiers of the album window.
enum AlbumControl : int {
    kEntryList = 1001,
    kMoveUpButton,       // "上移"   Alt+↑
    kMoveDownButton,     // "下移"   Alt+↓
    kRemoveButton,       // "删除"   Del
    kClearButton,        // "清空"
    kImportButton,       // "从清单导入…"
    kPresetLabel,
    kPresetChooser,      // 微信表情专辑 / Telegram 贴纸包 / 单个文件
    kExportButton,       // "导出…"
    kCancelButton,       // "取消": stops a running export
    kStatusLine,
    kExportProgress,
};

bool IsAlbumWindow(HWND window);

// Opens the keeper's album window beside the main window, or brings the open one to the front.
HWND OpenAlbumWindow(AlbumKeeper& keeper);
void CloseAlbumWindow(HWND albumWindow);

// Shows the keeper's entries anew (after a change from anywhere), keeping the selection's place.
void ShowAlbumEntries(HWND albumWindow);
void SelectAlbumEntry(HWND albumWindow, int index);
// The user's own parts changed: the entries' pictures, part names and marks of missing parts are
// made anew.
void ShowOwnPartsChanged(HWND albumWindow);
// The status line: what just happened (may be empty) over whether the album fits the chosen preset.
void ShowStatus(HWND albumWindow, const std::string& news);

// The album window's keys, ahead of the message loop: Alt+↑ / Alt+↓, Del, Enter on the list and
// the dialog keys (Tab, Esc). False for messages of other windows.
bool FilterAlbumWindowInput(MSG& message);

}  // namespace albumwindow
