// "导出…" and "取消" of the album window, and what the window shows while an export runs.
#pragma once

#include <windows.h>

#include "compose/albums/album_export.h"

namespace albumwindow {

compose::AlbumPreset ChosenPreset(HWND albumWindow);

// Asks for a folder and starts writing the album there for the chosen preset; an album that
// does not fit is told instead.
void StartAlbumExport(HWND albumWindow);
void CancelAlbumExport(HWND albumWindow);
void OnExportProgress(HWND albumWindow, int done, int total);
// The worker has ended: tells how it went and makes the window ready for the next export.
void OnExportEnded(HWND albumWindow);

bool ExportRunning(HWND albumWindow);

}  // namespace albumwindow
