// An album export on a worker thread: the window stays responsive, hears of each file made and of
// the end, and may cancel it (the engine then leaves nothing new in the folder).
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "compose/albums/album_export.h"

namespace albumwindow {

// Posted to the window: wParam files made so far, lParam files in all.
inline constexpr UINT kExportProgressMessage = WM_APP + 41;
// Posted once the worker has stored its result; the window then calls FinishExport.
inline constexpr UINT kExportEndedMessage = WM_APP + 42;

struct ExportJob {
    std::atomic<bool> cancel{false};
    std::string folder;
    compose::AlbumExportResult result;  // written by the worker before it posts the end
    std::thread worker;
};

// Starts writing a copy of the album into the folder; its messages go to `window`.
std::unique_ptr<ExportJob> StartExport(HWND window, const compose::Album& album, const std::string& folder,
                                       const compose::AlbumExportOptions& options);

// Waits for the worker to end (at once after kExportEndedMessage); the result is then complete.
void FinishExport(ExportJob& job);

// Asks the worker to stop and waits for it: for a window that goes while it exports.
void AbandonExport(ExportJob& job);

}  // namespace albumwindow
