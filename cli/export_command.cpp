#include "cli/export_command.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/console_interrupt.h"
#include "cli/exit_codes.h"
#include "cli/folder_creation.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/motion.h"
#include "compose/codecs/picture_files.h"
#include "core/file_system.h"
#include "core/whole_file_write.h"
#include "core/text.h"

namespace cli {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// What the workers share with the thread that watches them.
class ExportJob {
public:
    ExportJob(const ExportRequest& request, std::string folderPrefix, vorlin::WriteOptions writeOptions,
              const std::atomic<bool>& interrupted)
        : request_(request),
          folderPrefix_(std::move(folderPrefix)),
          writeOptions_(std::move(writeOptions)),
          interrupted_(interrupted) {}

    // Takes recipes until there are none left or the export is stopped.
    void Work() {
        while (!stop_.load() && !interrupted_.load()) {
            const int ordinal = next_.fetch_add(1);
            if (ordinal >= compose::kRecipeCount) break;
            compose::Recipe recipe = compose::RecipeAt(ordinal);
            recipe.motion = request_.motion;
            recipe.caption = request_.caption;
            if (!WriteOne(recipe)) break;
            written_.fetch_add(1);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        changed_.notify_all();
    }

    void WorkerStarting() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
    }
    void WorkerNotStarted() {
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
    }

    // Returns after the workers have all finished, calling `tick` in between.
    template <typename Tick>
    void WatchUntilDone(Tick tick) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (running_ > 0) {
            changed_.wait_for(lock, kProgressInterval);
            if (interrupted_.load()) stop_.store(true);
            lock.unlock();
            tick();
            lock.lock();
        }
    }

    int Written() const { return written_.load(); }
    bool Failed() const { return !failedPath_.empty(); }  // once the workers are done
    const std::string& FailedPath() const { return failedPath_; }
    const std::string& Failure() const { return failure_; }
    // The files this export made where nothing was (once the workers are done).
    const std::vector<std::string>& Created() const { return created_; }

private:
    bool WriteOne(const compose::Recipe& recipe) {
        const std::string path =
            folderPrefix_ + compose::RecipeFileStem(recipe) + compose::ExtensionOf(request_.format);
        const compose::Look look{request_.size, request_.outline, request_.captionStyle};
        const vorlin::Bytes file = compose::EncodeEmoticon(recipe, look, request_.format);
        const bool isNew = vorlin::KindOfPath(path) == vorlin::PathKind::Missing;
        const vorlin::WriteOutcome outcome = file.empty() ? vorlin::WriteOutcome{false, "无法合成这个表情"} :
                                                             vorlin::WriteWholeFile(path, file, writeOptions_);
        if (outcome.written) {
            if (isNew) {
                std::lock_guard<std::mutex> lock(mutex_);
                created_.push_back(path);
            }
            return true;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (failedPath_.empty()) {
            failedPath_ = path;
            failure_ = outcome.reason;
        }
        stop_.store(true);
        return false;
    }

    const ExportRequest& request_;
    const std::string folderPrefix_;
    const vorlin::WriteOptions writeOptions_;
    const std::atomic<bool>& interrupted_;  // Ctrl+C in the console
    std::atomic<int> next_{0};
    std::atomic<int> written_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;          // guarded by mutex_
    std::string failedPath_;   // the first failure, guarded by mutex_
    std::string failure_;
    std::vector<std::string> created_;  // guarded by mutex_
};

// A failed export takes back what it made: the files it created (those it replaced keep their new
// pictures) and the folders it made for them. How many files it removed.
int TakeBack(const std::vector<std::string>& created, const std::vector<std::string>& madeFolders) {
    int removed = 0;
    for (const std::string& path : created) removed += vorlin::RemoveFile(path) ? 1 : 0;
    for (const std::string& folder : madeFolders) vorlin::RemoveEmptyFolder(folder);  // deepest first
    return removed;
}

// A hidden folder inside the export's folder for the files being written, removed once they are
// all in place (it is empty by then: every temporary file is moved or deleted).
class WorkFolder {
public:
    explicit WorkFolder(const std::string& folderPrefix)
        : path_(folderPrefix + "vorlin-export-" + std::to_string(GetCurrentProcessId()) + ".tmp") {
        made_ = CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
        if (made_) SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    ~WorkFolder() {
        if (made_) RemoveDirectoryA(path_.c_str());
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Thousands of files written in one go: their bytes are left to the system's cache and their
    // temporary files made here, away from the thousands of names in the export's folder. Without
    // a work folder, the temporary files go beside their targets.
    vorlin::WriteOptions WriteOptions() const {
        vorlin::WriteOptions options;
        options.durability = vorlin::Durability::Cached;
        if (made_) options.temporaryFolder = path_;
        return options;
    }

private:
    std::string path_;
    bool made_ = false;
};

// The folder's path ready for a file name to be appended.
std::string FolderPrefix(const std::string& folder) {
    const bool endsWithSeparator = !folder.empty() && vorlin::LastPathSeparator(folder) == folder.size() - 1;
    if (endsWithSeparator || (folder.size() == 2 && folder[1] == ':')) return folder;
    return folder + "\\";
}

std::string FormatName(compose::ImageFormat format) {
    switch (format) {
    case compose::ImageFormat::Png:
        return "PNG";
    case compose::ImageFormat::Gif:
        return "GIF";
    case compose::ImageFormat::Bmp:
        break;
    }
    return "BMP";
}

std::string ProgressLine(int written, Clock::duration elapsed) {
    return "\r已写入 " + std::to_string(written) + "/" + std::to_string(compose::kRecipeCount) + " 个文件，用时 " +
           SecondsText(elapsed) + " 秒";
}

unsigned WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::max(1u, std::min(cores, static_cast<unsigned>(compose::kRecipeCount)));
}

}  // namespace

int RunExport(const ExportRequest& request, ConsoleOutput& console) {
    const vorlin::FolderOutcome folder = vorlin::CreateFolderWithParents(request.folder);
    if (!folder.ready) {
        console.Error("无法建立文件夹 " + folder.failedPath + "：" + folder.reason + "\r\n");
        return kExitNotWritten;
    }

    ConsoleInterrupt interrupt;
    const Clock::time_point start = Clock::now();
    const std::string folderPrefix = FolderPrefix(request.folder);
    std::optional<WorkFolder> workFolder(std::in_place, folderPrefix);
    ExportJob job(request, folderPrefix, workFolder->WriteOptions(), interrupt.Requested());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < WorkerCount(); ++i) {
        job.WorkerStarting();
        try {
            workers.emplace_back([&job] { job.Work(); });
        } catch (const std::system_error&) {
            job.WorkerNotStarted();  // fewer threads than cores still finish the work
            break;
        }
    }
    if (workers.empty()) {
        job.WorkerStarting();
        job.Work();
    }

    int shown = -1;
    job.WatchUntilDone([&] {
        const int written = job.Written();
        if (written == shown) return;
        shown = written;
        console.Out(ProgressLine(written, Clock::now() - start));
    });
    for (std::thread& worker : workers) worker.join();
    const Clock::duration elapsed = Clock::now() - start;
    console.Out(ProgressLine(job.Written(), elapsed) + "\r\n");

    const std::string counted = "已写入 " + std::to_string(job.Written()) + " 个文件，共 " +
                                std::to_string(compose::kRecipeCount) + " 个。\r\n";
    if (job.Failed()) {
        console.Error("无法写入 " + job.FailedPath() + "：" + job.Failure() + "\r\n");
        workFolder.reset();
        const int removed = TakeBack(job.Created(), folder.made);
        console.Error("导出已停止：已写入 " + std::to_string(job.Written()) + " 个文件，共 " +
                      std::to_string(compose::kRecipeCount) + " 个；其中新建的 " + std::to_string(removed) +
                      " 个已删除。\r\n");
        return kExitNotWritten;
    }
    if (job.Written() < compose::kRecipeCount) {
        console.Error("导出已中断：" + counted);
        return kExitNotWritten;
    }
    std::string motion =
        request.motion != 0 ? std::string("，动作") + compose::MotionName(request.motion) : std::string();
    if (!request.caption.empty()) motion += "，配文“" + request.caption + "”";
    console.Out("已导出 " + std::to_string(compose::kRecipeCount) + " 个 " + FormatName(request.format) + " 文件（" +
                std::to_string(request.size) + "×" + std::to_string(request.size) + " 像素" + motion + "）到 " +
                request.folder + "，用时 " + SecondsText(elapsed) + " 秒。\r\n");
    return kExitDone;
}

}  // namespace cli
