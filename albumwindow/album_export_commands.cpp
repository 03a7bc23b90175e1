/*
 * Runs the album window's export, and the window state's ExportJob marks that one is running.
 * StartAlbumExport checks the album, asks for a folder and stores the job. The worker's posted
 * messages come back through OnExportProgress, which moves the bar, and OnExportEnded, which takes
 * the job out of the state, joins the worker and reports. CancelAlbumExport only raises the job's
 * flag, and the job stays until the end message arrives. While a job is held, export, import and
 * the preset chooser are disabled and the cancel button is enabled.
 */
#include "albumwindow/album_export_commands.h"

#include <commctrl.h>

#include "albumwindow/album_notices.h"
#include "albumwindow/album_window.h"
#include "albumwindow/album_window_state.h"
#include "albumwindow/folder_chooser.h"

namespace albumwindow {
namespace {

void ShowRunning(HWND albumWindow, bool running) {
    EnableWindow(GetDlgItem(albumWindow, kExportButton), !running);
    EnableWindow(GetDlgItem(albumWindow, kImportButton), !running);
    EnableWindow(GetDlgItem(albumWindow, kPresetChooser), !running);
    HWND cancel = GetDlgItem(albumWindow, kCancelButton);
    EnableWindow(cancel, running);
    HWND focus = GetFocus();
    // Focus moves only when the focused control belongs to this window and has just been disabled.
    // It goes to a live control: cancel while running, the list afterwards.
    if (focus != nullptr && GetParent(focus) == albumWindow && !IsWindowEnabled(focus)) {
        SetFocus(running ? cancel : GetDlgItem(albumWindow, kEntryList));
    }
}

void SetProgress(HWND albumWindow, int done, int total) {
    HWND bar = GetDlgItem(albumWindow, kExportProgress);
    // A total of 0, as for an empty album, still gives the range 0 to 1, so the bar never gets an
    // empty range.
    SendMessageA(bar, PBM_SETRANGE32, 0, total > 0 ? total : 1);
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
}

std::string EndedNews(const ExportJob& job) {
    const compose::AlbumExportResult& result = job.result;
    switch (result.status) {
    case compose::AlbumExportStatus::Written:
        return "已导出 " + std::to_string(result.filesWritten) + " 个文件到 " + job.folder;
    case compose::AlbumExportStatus::Cancelled: return "导出已取消，文件夹里没有留下新文件";
    case compose::AlbumExportStatus::Refused:
    case compose::AlbumExportStatus::WriteFailed: return "没有导出：" + result.message;
    }
    return std::string();
}

// The preset's options: every preset draws captions in the style chosen in the main window; the
// single-files preset writes GIFs at the size and with the outline chosen there too.
compose::AlbumExportOptions OptionsFor(const AlbumKeeper& keeper, compose::AlbumPreset preset) {
    compose::AlbumExportOptions options;
    options.preset = preset;
    // Without the main window's link, the options keep their defaults apart from the preset.
    if (keeper.links.chosenLook != nullptr) {
        const compose::Look look = keeper.links.chosenLook(keeper.mainWindow);
        options.captionStyle = look.captionStyle;
        if (preset == compose::AlbumPreset::Files) {
            options.filesSize = look.size;
            options.filesOutline = look.outline;
        }
    }
    return options;
}

// "（96×96 像素的 GIF，带白色描边）" for the single-files preset, so that the user sees what comes.
std::string FilesLook(const compose::AlbumExportOptions& options) {
    if (options.preset != compose::AlbumPreset::Files) return std::string();
    const std::string side = std::to_string(options.filesSize);
    return "（" + side + "×" + side + " 像素的 GIF" + (options.filesOutline ? "，带白色描边" : "") + "）";
}

}  // namespace

compose::AlbumPreset ChosenPreset(HWND albumWindow) {
    HWND chooser = GetDlgItem(albumWindow, kPresetChooser);
    const LRESULT at = SendMessageA(chooser, CB_GETCURSEL, 0, 0);
    // With no selection, or item data that cannot be read, the preset falls back to 0.
    const LRESULT preset = at == CB_ERR ? 0 : SendMessageA(chooser, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
    return static_cast<compose::AlbumPreset>(preset == CB_ERR ? 0 : preset);
}

bool ExportRunning(HWND albumWindow) {
    const AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    return state != nullptr && state->exportJob != nullptr;
}

void StartAlbumExport(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->keeper == nullptr || state->exportJob != nullptr) return;
    const compose::AlbumExportOptions options = OptionsFor(*state->keeper, ChosenPreset(albumWindow));
    const std::string missing = MissingPartText(state->keeper->album);
    if (!missing.empty()) {
        TellUser(missing, false);
        return;
    }
    const std::string unfit = compose::AlbumFitReason(options.preset, state->keeper->album);
    if (!unfit.empty()) {
        TellUser(unfit, false);
        return;
    }
    const std::string folder = ChooseFolder(albumWindow, "导出专辑到哪个文件夹？", state->lastFolder);
    state = AlbumWindowStateOf(albumWindow);  // the chooser let messages through
    // These are checked again because the chooser is modal: the window, its keeper or another
    // export may have changed meanwhile. An empty folder means the user cancelled.
    if (folder.empty() || state == nullptr || state->keeper == nullptr || state->exportJob != nullptr) return;
    state->lastFolder = folder;
    state->exportJob = StartExport(albumWindow, state->keeper->album, folder, options);
    SetProgress(albumWindow, 0, static_cast<int>(state->keeper->album.entries.size()));
    ShowRunning(albumWindow, true);
    ShowStatus(albumWindow, "正在导出到 " + folder + FilesLook(options) + "……");
}

void CancelAlbumExport(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->exportJob == nullptr) return;
    // The worker reads this flag through the pointer it was given. The job is still held until
    // OnExportEnded, so ExportRunning stays true and no second export can start.
    state->exportJob->cancel = true;
    HWND cancel = GetDlgItem(albumWindow, kCancelButton);
    if (GetFocus() == cancel) SetFocus(GetDlgItem(albumWindow, kEntryList));
    // The button is disabled so that cancel is asked only once, and focus is moved off it first.
    EnableWindow(cancel, FALSE);
    ShowStatus(albumWindow, "正在取消导出……");
}

void OnExportProgress(HWND albumWindow, int done, int total) {
    if (ExportRunning(albumWindow)) SetProgress(albumWindow, done, total);
}

void OnExportEnded(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->exportJob == nullptr) return;
    // The job is taken out of the state first. ExportRunning then becomes false, so
    // OnExportProgress ignores progress messages still queued behind the end.
    std::unique_ptr<ExportJob> job = std::move(state->exportJob);
    // Joins the worker, which stored its result before posting the end.
    FinishExport(*job);
    const bool written = job->result.status == compose::AlbumExportStatus::Written;
    // A cancelled or failed export leaves the bar empty rather than part-filled.
    if (!written) SetProgress(albumWindow, 0, 1);
    // Told before the buttons come back, so that whoever sees them ready also reads how it went.
    ShowStatus(albumWindow, EndedNews(*job));
    ShowRunning(albumWindow, false);
    const bool failed = job->result.status == compose::AlbumExportStatus::Refused ||
                        job->result.status == compose::AlbumExportStatus::WriteFailed;
    // Only refusals and write failures get a box; a cancel is told in the status line alone.
    if (failed) TellUser(job->result.message, true);
}

}  // namespace albumwindow
