#include "compose/albums/folder_put.h"

#include <windows.h>

#include <atomic>
#include <set>

#include "core/folder_creation.h"
#include "core/whole_file_write.h"
#include "core/text.h"

namespace compose {
namespace {

// The folders a vorlin::CreateFolderWithParents of the path would make, deepest first.
std::vector<std::string> MissingFolders(std::string path) {
    std::vector<std::string> missing;
    while (!path.empty() && !vorlin::IsFolder(path) && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        missing.push_back(path);
        const std::string parent = vorlin::ParentFolder(path);
        if (parent == path || parent.empty() || parent.back() == ':') break;
        path = parent;
    }
    return missing;
}

std::string UniqueName(const char* prefix) {
    static std::atomic<unsigned> counter{0};
    return std::string(prefix) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// What has been changed in the folder so far, undone unless it is kept.
class Changes {
public:
    explicit Changes(std::string folder) : folder_(std::move(folder)) {}
    ~Changes() {
        if (!kept_) Undo();
        RemoveScratch(staging_);
        // The replaced files go only once the new ones are in place; a failed undo leaves them
        // where the user can still find them.
        if (kept_) {
            RemoveScratch(backup_);
        } else if (!backup_.empty()) {
            RemoveDirectoryA(backup_.c_str());
        }
        if (!kept_) {
            for (const std::string& made : madeFolders_) RemoveDirectoryA(made.c_str());  // deepest first
        }
    }
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

    void MadeFolder(const std::string& path) { madeFolders_.insert(madeFolders_.begin(), path); }
    void MadeFolders(const std::vector<std::string>& deepestFirst) {
        for (auto it = deepestFirst.rbegin(); it != deepestFirst.rend(); ++it) MadeFolder(*it);
    }
    void Staging(const std::string& path) { staging_ = path; }
    void Placed(const std::string& path) { placed_.push_back(path); }
    // The file moved out of the way: its old place and where it waits.
    void Moved(const std::string& from, const std::string& to) { moved_.push_back({from, to}); }
    const std::string& Backup() {
        if (backup_.empty()) {
            const std::string path = folder_ + "\\~vorlin-old-" + UniqueName("");
            if (CreateDirectoryA(path.c_str(), nullptr)) {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
                backup_ = path;
            }
        }
        return backup_;
    }
    void Keep() { kept_ = true; }

private:
    void Undo() {
        for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) DeleteFileA(it->c_str());
        for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) MoveFileExA(it->to.c_str(), it->from.c_str(), 0);
    }

    // Empties and removes a folder of our own: only files, made by us.
    static void RemoveScratch(const std::string& path) {
        if (path.empty()) return;
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                const std::string file = path + "\\" + found.cFileName;
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(path.c_str());
    }

    struct Move {
        std::string from, to;
    };
    std::string folder_;
    std::string staging_, backup_;
    std::vector<std::string> madeFolders_;  // deepest first
    std::vector<std::string> placed_;
    std::vector<Move> moved_;
    bool kept_ = false;
};

PutOutcome Failed(const std::string& path, const std::string& reason) {
    return PutOutcome{false, path, reason};
}

}  // namespace

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

PutOutcome PutFilesInFolder(const std::string& folder, const std::vector<FolderFile>& files,
                            const std::vector<std::string>& staleNames) {
    // Anything that would stop a file halfway is looked for before anything is written.
    for (const FolderFile& file : files) {
        const std::string target = folder + "\\" + file.name;
        const DWORD attributes = GetFileAttributesA(target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Failed(target, "同名的文件夹已存在");
        if (attributes & FILE_ATTRIBUTE_READONLY) return Failed(target, vorlin::WriteFailureReason(ERROR_ACCESS_DENIED));
    }

    Changes changes(folder);
    const std::vector<std::string> missing = MissingFolders(folder);
    const vorlin::FolderOutcome made = vorlin::CreateFolderWithParents(folder);
    if (!made.ready) return Failed(made.failedPath, made.reason);
    changes.MadeFolders(missing);

    const std::string staging = folder + "\\~vorlin-new-" + UniqueName("");
    if (!CreateDirectoryA(staging.c_str(), nullptr)) return Failed(folder, "文件夹不可写入");
    SetFileAttributesA(staging.c_str(), FILE_ATTRIBUTE_HIDDEN);
    changes.Staging(staging);

    vorlin::WriteOptions options;
    options.durability = vorlin::Durability::Cached;
    options.temporaryFolder = staging;
    std::vector<std::string> staged;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = staging + "\\" + std::to_string(i) + ".part";
        const vorlin::WriteOutcome written = vorlin::WriteWholeFile(path, files[i].bytes, options);
        if (!written.written) return Failed(folder + "\\" + files[i].name, written.reason);
        staged.push_back(path);
    }

    std::set<std::string> subfolders;
    for (const FolderFile& file : files) {
        const std::string parent = vorlin::ParentFolder(folder + "\\" + file.name);
        if (parent != folder) subfolders.insert(parent);
    }
    for (const std::string& subfolder : subfolders) {
        if (vorlin::IsFolder(subfolder)) continue;
        if (!CreateDirectoryA(subfolder.c_str(), nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Failed(subfolder, "这是一个文件，不是文件夹");
            return Failed(subfolder, vorlin::WriteFailureReason(error));
        }
        changes.MadeFolder(subfolder);
    }

    // Out of the way first: what the new files replace and what an earlier export left.
    std::vector<std::string> away;
    for (const FolderFile& file : files) away.push_back(folder + "\\" + file.name);
    for (const std::string& name : staleNames) away.push_back(folder + "\\" + name);
    int waiting = 0;
    for (const std::string& path : away) {
        if (!IsFile(path)) continue;
        const std::string& backup = changes.Backup();
        if (backup.empty()) return Failed(folder, "文件夹不可写入");
        const std::string aside = backup + "\\" + std::to_string(waiting++);
        if (!MoveFileExA(path.c_str(), aside.c_str(), 0)) return Failed(path, vorlin::WriteFailureReason(GetLastError()));
        changes.Moved(path, aside);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string target = folder + "\\" + files[i].name;
        if (!MoveFileExA(staged[i].c_str(), target.c_str(), 0)) return Failed(target, vorlin::WriteFailureReason(GetLastError()));
        changes.Placed(target);
    }
    changes.Keep();
    return PutOutcome{true, std::string(), std::string()};
}

}  // namespace compose
