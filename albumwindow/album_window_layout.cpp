/*
 * Creates the album window's child controls from one fixed table of places and fills the
 * export-preset chooser. Every vertical place follows from kEntryHeight, so the list shows five
 * rows and the rows below move with it.
 */
#include "albumwindow/album_window_layout.h"

#include <commctrl.h>

#include "albumwindow/album_list.h"
#include "albumwindow/album_window.h"
#include "compose/albums/album_export.h"
#include "forms/tool_window.h"

namespace albumwindow {
namespace {


constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr int kListHeight = 5 * kEntryHeight + 4;
constexpr int kRowTop = 8 + kListHeight + 8;
constexpr int kExportTop = kRowTop + 34;
constexpr int kStatusTop = kExportTop + 32;
constexpr int kProgressTop = kStatusTop + 36;

// The list is owner-drawn at a fixed item height, with strings kept, and NOINTEGRALHEIGHT keeps
// its exact height. The combo box's height of 120 includes its drop-down part. The status line is
// 32 px high, room for ShowStatus's two lines. Cancel starts disabled.
const forms::ControlPlace kPlaces[] = {
    {kEntryList, "LISTBOX", "",
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE, 8, 8, 364, kListHeight},
    {kMoveUpButton, "BUTTON", "上移", kButton, 0, 8, kRowTop, 60, 26},
    {kMoveDownButton, "BUTTON", "下移", kButton, 0, 72, kRowTop, 60, 26},
    {kRemoveButton, "BUTTON", "删除", kButton, 0, 136, kRowTop, 60, 26},
    {kClearButton, "BUTTON", "清空", kButton, 0, 200, kRowTop, 60, 26},
    {kImportButton, "BUTTON", "从清单导入…", kButton, 0, 272, kRowTop, 100, 26},
    {kPresetLabel, "STATIC", "导出预设：", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 8, kExportTop + 5, 62, 16},
    {kPresetChooser, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 72,
     kExportTop + 1, 140, 120},
    {kExportButton, "BUTTON", "导出…", kButton, 0, 224, kExportTop, 72, 26},
    {kCancelButton, "BUTTON", "取消", kButton | WS_DISABLED, 0, 300, kExportTop, 72, 26},
    {kStatusLine, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 8, kStatusTop, 364, 32},
    {kExportProgress, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 8, kProgressTop, 364, 16},
};

// The chooser shows the presets in this order, and index 0 (WeChat) is selected at first.
const compose::AlbumPreset kPresets[] = {compose::AlbumPreset::WeChat, compose::AlbumPreset::Telegram,
                                         compose::AlbumPreset::Files};

// Each item's data holds its AlbumPreset value, so the selected item maps back to a preset
// whatever its text.
void FillPresets(HWND chooser) {
    for (compose::AlbumPreset preset : kPresets) {
        const LRESULT at = SendMessageA(chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(compose::AlbumPresetName(preset)));
        SendMessageA(chooser, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(preset));
    }
    SendMessageA(chooser, CB_SETCURSEL, 0, 0);
}

}  // namespace

// The chooser can be filled only once the table has created it.
void CreateAlbumControls(HWND albumWindow) {
    forms::CreateControls(albumWindow, kPlaces);
    FillPresets(GetDlgItem(albumWindow, kPresetChooser));
}

}  // namespace albumwindow
