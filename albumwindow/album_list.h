// The album window's list: one owner-drawn line per entry, with the emoticon's still picture at
// 48 px, its code and motion, and the names of its parts.
#pragma once

#include <windows.h>

#include "albumwindow/album_window_state.h"
#include "compose/albums/album.h"

namespace albumwindow {

inline constexpr int kThumbnailSize = 48;
inline constexpr int kEntryHeight = kThumbnailSize + 6;

// The line's text (the code with its caption), which the list keeps for readers of its items.
void FillEntryList(HWND list, const compose::Album& album);
void MeasureEntry(MEASUREITEMSTRUCT& measure);
void DrawEntry(AlbumWindowState& state, const DRAWITEMSTRUCT& draw);

// The selected entry's index, −1 for none.
int SelectedEntry(HWND list);

}  // namespace albumwindow
