#include "core/whole_file_write.h"

#include <windows.h>

#include <atomic>

#include "core/file_handle.h"
#include "core/text.h"

namespace vorlin {
namespace {

// Removes the temporary file unless it has been put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) DeleteFileA(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

std::string FolderOf(const std::string& path) {
    const std::size_t cut = vorlin::LastPathSeparator(path);
    if (cut == std::string::npos) return ".";
    if (cut == 0 || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);  // a drive's root
    return path.substr(0, cut);
}


WriteOutcome Failed(const std::string& reason) {
    return WriteOutcome{false, reason};
}

bool WriteAll(HANDLE file, vorlin::ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Creates a new temporary file "vorXXXX.tmp" in the folder, open for writing: one open, where
// GetTempFileNameA with no number would create the file and leave it to be opened again.
HANDLE CreateTemporaryFile(const std::string& folder, std::string& temporaryPath) {
    // Where the next name is tried: names taken one after another by any thread rarely collide.
    static std::atomic<unsigned> nextNumber{GetTickCount()};
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const unsigned number = nextNumber.fetch_add(1) & 0xFFFFu;
        if (number == 0) continue;  // zero would make GetTempFileNameA create a file itself
        char name[MAX_PATH] = {};
        if (GetTempFileNameA(folder.c_str(), "vor", number, name) == 0) return INVALID_HANDLE_VALUE;
        const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporaryPath = name;
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

std::string WriteFailureReason(unsigned long error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return "文件是只读的，或没有写入该位置的权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        return "文件正被其他程序使用";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "磁盘空间不足";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return "文件夹不存在";
    case ERROR_WRITE_PROTECT:
        return "磁盘处于写保护状态";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
        return "文件名无效或过长";
    default:
        return "写入文件时出错（错误代码 " + std::to_string(error) + "）";
    }
}

WriteOutcome WriteWholeFile(const std::string& givenPath, vorlin::ByteView bytes, const WriteOptions& options) {
    // ReplaceFileA refuses a path with forward slashes (error 267), which MoveFileExA takes: a
    // file given so could be made but never replaced. No GBK trail byte has the value of '/'.
    std::string path = givenPath;
    for (char& c : path) c = c == '/' ? '\\' : c;
    std::string temporaryPath;
    const std::string temporaryFolder = options.temporaryFolder.empty() ? FolderOf(path) : options.temporaryFolder;
    const HANDLE created = CreateTemporaryFile(temporaryFolder, temporaryPath);
    if (created == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) return Failed("文件夹不存在");
        return Failed(error == ERROR_ACCESS_DENIED ? "文件夹不可写入" : WriteFailureReason(error));
    }
    // Declared first, removed last: the file is closed before it is deleted.
    TemporaryFile temporary(temporaryPath);
    FileHandle file(created);

    const bool flushed = options.durability == Durability::Flushed;
    if (!WriteAll(file.Get(), bytes) || (flushed && !FlushFileBuffers(file.Get()))) {
        return Failed(WriteFailureReason(GetLastError()));
    }
    if (!file.Close()) return Failed(WriteFailureReason(GetLastError()));

    // A new name takes the file at once; only when something is there already is it looked at.
    if (MoveFileExA(temporary.Path().c_str(), path.c_str(), flushed ? MOVEFILE_WRITE_THROUGH : 0)) {
        temporary.Keep();
        return WriteOutcome{true, std::string()};
    }
    const DWORD moveError = GetLastError();
    const DWORD targetAttributes = GetFileAttributesA(path.c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES) {
        if (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) return Failed("同名的文件夹已存在");
        // A read-only file is the user's way of saying it must not change.
        if (targetAttributes & FILE_ATTRIBUTE_READONLY) return Failed(WriteFailureReason(ERROR_ACCESS_DENIED));
        // A file another program holds open is reported before anything is moved.
        FileHandle probe(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
        if (!probe.Valid()) return Failed(WriteFailureReason(GetLastError()));
        probe.Close();
        if (!ReplaceFileA(path.c_str(), temporary.Path().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr)) {
            return Failed(WriteFailureReason(GetLastError()));
        }
    } else {
        return Failed(WriteFailureReason(moveError));
    }
    temporary.Keep();
    return WriteOutcome{true, std::string()};
}

}  // namespace vorlin
