// What an open album window holds: its keeper, the thumbnails drawn so far and a running export.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "albumwindow/album_export_job.h"
#include "albumwindow/album_keeper.h"
#include "compose/pixels/picture.h"

namespace albumwindow {

struct AlbumWindowState {
    AlbumKeeper* keeper = nullptr;
    std::map<std::string, compose::Picture> thumbnails;  // by recipe code, 48 × 48
    std::unique_ptr<ExportJob> exportJob;                // while an export runs
    std::string lastFolder;                              // where the last export went
};

// Owned by the album window through a property; freed with it.
AlbumWindowState* AlbumWindowStateOf(HWND albumWindow);

}  // namespace albumwindow
