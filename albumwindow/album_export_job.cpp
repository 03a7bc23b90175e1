/*
 * Runs compose::ExportAlbum on a std::thread and reports to the window by posting messages, never
 * by sending them. The worker therefore never waits on the window's thread, which may be blocked
 * in FinishExport's join.
 */
#include "albumwindow/album_export_job.h"

#include <utility>

namespace albumwindow {

std::unique_ptr<ExportJob> StartExport(HWND window, const compose::Album& album, const std::string& folder,
                                       const compose::AlbumExportOptions& options) {
    auto job = std::make_unique<ExportJob>();
    job->folder = folder;
    ExportJob* running = job.get();
    // The lambda captures album and options by value, so the worker has its own copies. `running`
    // points into the job, which must stay alive until the worker is joined.
    job->worker = std::thread([window, album, options, running]() {
        const compose::AlbumProgress progress = [window](int done, int total) {
            PostMessageA(window, kExportProgressMessage, static_cast<WPARAM>(done), static_cast<LPARAM>(total));
        };
        running->result = compose::ExportAlbum(album, running->folder, options, progress, &running->cancel);
        PostMessageA(window, kExportEndedMessage, 0, 0);
    });
    return job;
}

void FinishExport(ExportJob& job) {
    if (job.worker.joinable()) job.worker.join();
}

void AbandonExport(ExportJob& job) {
    job.cancel = true;
    FinishExport(job);
}

}  // namespace albumwindow
