#include "compose/albums/album_export.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "compose/albums/album_files.h"
#include "compose/albums/folder_put.h"
#include "core/text.h"

namespace compose {
namespace {

AlbumExportResult Result(AlbumExportStatus status, std::string message) {
    AlbumExportResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load();
}

// The numbered files an earlier, longer export of the preset left in the folder: a folder that
// holds an album's list is one of ours, and its numbers past this album's end belong to the old one.
std::vector<std::string> StaleNames(const std::string& folder, const std::vector<AlbumFileRule>& rules, const Album& album) {
    std::vector<std::string> stale;
    if (!IsFile(folder + "\\" + kAlbumListFileName)) return stale;
    for (const AlbumFileRule& rule : rules) {
        if (rule.source != AlbumSource::EachEntry || rule.namedByCode) continue;
        for (int index = static_cast<int>(album.entries.size()); index < kMaxAlbumEntries; ++index) {
            const std::string name = AlbumFileName(rule, Recipe{}, index);
            if (IsFile(folder + "\\" + name)) stale.push_back(name);
        }
    }
    return stale;
}

}  // namespace

AlbumExportResult ExportAlbum(const Album& album, const std::string& folder, const AlbumExportOptions& options,
                              const AlbumProgress& progress, const std::atomic<bool>* cancel) {
    std::string refusal = AlbumFitReason(options.preset, album);
    if (refusal.empty()) refusal = AlbumOptionsReason(options);
    if (refusal.empty()) refusal = AlbumCaptionsReason(album, options);
    if (!refusal.empty()) return Result(AlbumExportStatus::Refused, refusal);

    const std::vector<AlbumFileRule> rules = AlbumFileRules(options);
    const std::vector<AlbumFileTask> tasks = AlbumFileTasks(album, rules);
    const int total = static_cast<int>(tasks.size());
    std::vector<AlbumFileMade> made(tasks.size());

    // The files are independent: every core makes them, the costly animated ones (listed first)
    // first. A refusal stops the others early.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> refused{false};
    std::mutex reporting;
    int done = 0;
    auto work = [&] {
        while (!refused.load() && !Cancelled(cancel)) {
            const std::size_t index = next.fetch_add(1);
            if (index >= tasks.size()) break;
            made[index] = MakeAlbumFile(album, options, tasks[index]);
            if (!made[index].refusal.empty()) refused.store(true);
            std::lock_guard<std::mutex> lock(reporting);
            ++done;
            if (progress) progress(done, total);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>(cores, std::max<std::size_t>(1, tasks.size())) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();

    if (Cancelled(cancel)) return Result(AlbumExportStatus::Cancelled, "导出已取消，没有写入任何文件");
    for (const AlbumFileMade& file : made) {
        if (!file.refusal.empty()) return Result(AlbumExportStatus::Refused, file.refusal);
    }

    // "D:\专辑\" names the same folder as "D:\专辑"; the files' paths add their own separator.
    std::string target = folder;
    while (target.size() > 3 && vorlin::LastPathSeparator(target) == target.size() - 1) target.pop_back();

    std::vector<FolderFile> files(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) files[i] = FolderFile{tasks[i].name, std::move(made[i].bytes)};
    const PutOutcome put = PutFilesInFolder(target, files, StaleNames(target, rules, album));
    if (!put.written) {
        return Result(AlbumExportStatus::WriteFailed, "无法写入“" + put.failedPath + "”：" + put.reason);
    }
    AlbumExportResult result;
    result.filesWritten = total;
    return result;
}

}  // namespace compose
