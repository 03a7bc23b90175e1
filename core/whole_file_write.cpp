#include "core/whole_file_write.h"

#include <atomic>
#include <optional>

#include "core/file_names.h"
#include "core/file_system.h"
#include "core/text.h"

namespace vorlin {
namespace {

namespace error = system_error;

// Removes the temporary file unless it has been put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) RemoveFile(path_);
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

// Creates a new temporary file "vorXXXX.tmp" in the folder, open for writing: one open, where
// GetTempFileNameA with no number would create the file and leave it to be opened again.
// Nothing when it cannot, with the system's error in `failure`.
std::optional<SystemFile> CreateTemporaryFile(const std::string& folder, std::string& temporaryPath,
                                              unsigned long& failure) {
    // Where the next name is tried: names taken one after another by any thread rarely collide.
    static std::atomic<unsigned> nextNumber{static_cast<unsigned>(TickCount())};
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const unsigned number = nextNumber.fetch_add(1) & 0xFFFFu;
        if (number == 0) continue;  // zero would make GetTempFileNameA create a file itself
        const std::string name = TemporaryFileName(folder, number);
        if (name.empty()) break;
        SystemFile file = SystemFile::CreateNew(name);
        if (file.Valid()) {
            temporaryPath = name;
            return file;
        }
        failure = LastSystemError();
        if (failure != error::kFileExists && failure != error::kAlreadyExists) return std::nullopt;
        failure = 0;
    }
    if (failure == 0) failure = LastSystemError();
    if (failure == 0) failure = error::kFileExists;
    return std::nullopt;
}

}  // namespace

std::string WriteFailureReason(unsigned long code) {
    switch (code) {
    case error::kAccessDenied:
        return "文件是只读的，或没有写入该位置的权限";
    case error::kSharingViolation:
    case error::kLockViolation:
    case error::kUserMappedFile:
    case error::kUnableToRemoveReplaced:
    case error::kUnableToMoveReplacement:
    case error::kUnableToMoveReplacement2:
        return "文件正被其他程序使用";
    case error::kDiskFull:
    case error::kHandleDiskFull:
        return "磁盘空间不足";
    case error::kPathNotFound:
    case error::kInvalidDrive:
        return "文件夹不存在";
    case error::kWriteProtect:
        return "磁盘处于写保护状态";
    case error::kFilenameExcedRange:
    case error::kInvalidName:
        return "文件名无效或过长";
    default:
        return "写入文件时出错（错误代码 " + std::to_string(code) + "）";
    }
}

WriteOutcome WriteWholeFile(const std::string& givenPath, vorlin::ByteView bytes, const WriteOptions& options) {
    // ReplaceFileA refuses a path with forward slashes (error 267), which MoveFileExA takes: a
    // file given so could be made but never replaced. No GBK trail byte has the value of '/'.
    std::string path = givenPath;
    for (char& c : path) c = c == '/' ? '\\' : c;
    // A device's name (CON, NUL.gif) takes the bytes somewhere else or nowhere: no file to write.
    const std::size_t separator = LastPathSeparator(path);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const std::string refused = FileNameRefusal(name);
    if (!refused.empty()) return Failed(refused);

    std::string temporaryPath;
    const std::string temporaryFolder = options.temporaryFolder.empty() ? FolderOf(path) : options.temporaryFolder;
    unsigned long createError = 0;
    std::optional<SystemFile> created = CreateTemporaryFile(temporaryFolder, temporaryPath, createError);
    if (!created) {
        if (createError == error::kPathNotFound || createError == error::kDirectory) return Failed("文件夹不存在");
        return Failed(createError == error::kAccessDenied ? "文件夹不可写入" : WriteFailureReason(createError));
    }
    // Declared first, removed last: the file is closed before it is deleted.
    TemporaryFile temporary(temporaryPath);
    SystemFile& file = *created;

    const bool flushed = options.durability == Durability::Flushed;
    if (!file.WriteAll(bytes) || (flushed && !file.Flush())) return Failed(WriteFailureReason(LastSystemError()));
    if (!file.Close()) return Failed(WriteFailureReason(LastSystemError()));

    // A new name takes the file at once; only when something is there already is it looked at.
    if (MoveToNewName(temporary.Path(), path, flushed)) {
        temporary.Keep();
        return WriteOutcome{true, std::string()};
    }
    const unsigned long moveError = LastSystemError();
    switch (KindOfPath(path)) {
    case PathKind::Missing:
        return Failed(WriteFailureReason(moveError));
    case PathKind::Folder:
        return Failed("同名的文件夹已存在");
    case PathKind::ReadOnlyFile:
        // A read-only file is the user's way of saying it must not change.
        return Failed(WriteFailureReason(error::kAccessDenied));
    case PathKind::File:
        break;
    }
    // A file another program holds open is reported before anything is moved.
    SystemFile probe = SystemFile::OpenToWrite(path);
    if (!probe.Valid()) return Failed(WriteFailureReason(LastSystemError()));
    probe.Close();
    if (!ReplaceWith(path, temporary.Path())) return Failed(WriteFailureReason(LastSystemError()));
    temporary.Keep();
    return WriteOutcome{true, std::string()};
}

}  // namespace vorlin
