/*
 * Runs --album. The album comes from the request, or from ReadList when a list file is given; a
 * caption font is checked when any entry has words. compose::ExportAlbum then runs with a progress
 * callback and the console interrupt flag, and its status becomes a console message and an exit
 * code.
 */
#include "cli/album_command.h"

#include <chrono>

#include "cli/caption_letters.h"
#include "cli/console_interrupt.h"
#include "cli/exit_codes.h"
#include "compose/albums/album_export.h"
#include "compose/albums/folder_put.h"

namespace cli {
namespace {

using Clock = std::chrono::steady_clock;

// The album of the list file, or why there is none: exit 2, as for codes given wrongly.
bool ReadList(const std::string& path, compose::Album& album, std::string& problem) {
    if (!compose::IsFile(path)) {
        problem = "清单文件“" + path + "”不存在";
        return false;
    }
    const compose::AlbumLoad load = compose::LoadAlbumFile(path, "清单文件");
    if (!load.error.empty()) {
        problem = load.error;
        return false;
    }
    const compose::AlbumRead& read = load.read;
    if (!read.skippedLines.empty()) {
        // The first wrong line, and how many more there are: the user fixes the file and runs again.
        problem = "清单文件“" + path + "”第 " + std::to_string(read.skippedLines.front()) + " 行" +
                  read.skipReasons.front();
        if (read.skippedLines.size() > 1) problem += "，另有 " + std::to_string(read.skippedLines.size() - 1) + " 行也有误";
        problem += "，什么也没有写";
        return false;
    }
    // A line naming an own part this machine lacks is as wrong as one that is no code.
    for (std::size_t i = 0; i < read.album.entries.size(); ++i) {
        // entryLines[i] runs parallel to the entries and gives the file line of entry i.
        const std::string missing = compose::MissingPartReason(read.album.entries[i]);
        if (missing.empty()) continue;
        problem = "清单文件“" + path + "”第 " + std::to_string(read.entryLines[i]) + " 行：" + missing + "，什么也没有写";
        return false;
    }
    // The caller's album is written only after every check has passed, so a refused list leaves it
    // unchanged.
    album = load.read.album;
    return true;
}

}  // namespace

int RunAlbum(const AlbumRequest& request, ConsoleOutput& console) {
    compose::Album album = request.album;
    // A list file replaces the album taken from the request.
    if (!request.listFile.empty()) {
        std::string problem;
        if (!ReadList(request.listFile, album, problem)) {
            console.Error(problem + "\r\n");
            return kExitBadCommandLine;
        }
    }
    // Checked before the export starts, so a machine without a caption font writes nothing.
    const CaptionLettersCheck font = CheckCaptionFont(album);
    if (font.exitCode != kExitDone) {
        console.Error(font.problem + "\r\n");
        return font.exitCode;
    }

    ConsoleInterrupt interrupt;
    const Clock::time_point start = Clock::now();
    bool progressShown = false;
    const compose::AlbumExportResult result = compose::ExportAlbum(
        album, request.folder, request.options,
        [&](int done, int total) {
            // Once interrupted, progress is no longer printed, so it does not run into the
            // interruption message.
            if (interrupt.Requested().load()) return;
            // "\r" returns to the start of the line, so each count, such as 已生成 3/12 个文件,
            // overwrites the one before.
            console.Out("\r已生成 " + std::to_string(done) + "/" + std::to_string(total) + " 个文件");
            progressShown = true;
        },
        &interrupt.Requested());
    // The progress line is ended only if one was printed.
    if (progressShown) console.Out("\r\n");

    switch (result.status) {
    case compose::AlbumExportStatus::Written:
        console.Out(std::string("已写入") + compose::AlbumPresetName(request.options.preset) + "：" +
                    std::to_string(album.entries.size()) + " 个表情，" + std::to_string(result.filesWritten) +
                    " 个文件，在 " + request.folder + "，用时 " + SecondsText(Clock::now() - start) + " 秒。\r\n");
        return kExitDone;
    case compose::AlbumExportStatus::Refused:
        console.Error("无法导出：" + result.message + "\r\n");
        return kExitBadCommandLine;
    case compose::AlbumExportStatus::WriteFailed:
        console.Error(result.message + "\r\n");
        return kExitNotWritten;
    case compose::AlbumExportStatus::Cancelled:
        // Cancelled, and any status not listed above, reaches the shared message after the switch.
        break;
    }
    console.Error("导出已中断，没有写入任何文件。\r\n");
    return kExitNotWritten;
}

}  // namespace cli
