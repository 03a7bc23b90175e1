/*
 * Answers the file-system seam with POSIX calls for the native build. A failing call stores errno,
 * translated into the Windows numbers the engine tells apart, in a thread-local value that
 * LastSystemError returns. Some calls then replace that number with the one Windows would give.
 * Paths pass through Native first, so '\' becomes '/'. SystemFile keeps its descriptor in the
 * intptr_t field, and the -1 of a failed open doubles as kNone.
 */
#include "core/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/code_page.h"

namespace vorlin {
namespace {

thread_local unsigned long lastError = 0;

// errno in the numbers the engine tells apart; others keep their own number, marked as not
// Windows' (bit 29, the customer bit) so that they never meet one of its codes.
unsigned long Translated(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return system_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return system_error::kAccessDenied;
    case EROFS:
        return system_error::kWriteProtect;
    case EBUSY:
    case ETXTBSY:
        return system_error::kSharingViolation;
    case ENOSPC:
    case EDQUOT:
        return system_error::kDiskFull;
    case ENAMETOOLONG:
        return system_error::kFilenameExcedRange;
    case EEXIST:
    case ENOTEMPTY:
        return system_error::kAlreadyExists;
    case EINVAL:
        return system_error::kInvalidName;
    default:
        return 0x20000000ul | static_cast<unsigned long>(error);
    }
}

// Always returns false, so a call can end as `ok || Failed()`. It must run before anything else
// changes errno.
bool Failed() {
    lastError = Translated(errno);
    return false;
}

// The engine's paths use '\' (Windows' separator) and '/' alike; here only '/' separates. A GBK
// trail byte with the value of '\' stays what it is.
std::string Native(const std::string& path) {
    std::string native = path;
    for (std::size_t at = 0; at < native.size(); ++at) {
        // A lead byte and the byte after it are skipped together, so a 0x5C that follows a lead
        // byte is not turned into '/'.
        if (IsLeadByte(static_cast<unsigned char>(native[at])) && at + 1 < native.size()) {
            ++at;
        } else if (native[at] == '\\') {
            native[at] = '/';
        }
    }
    return native;
}

// Forces a folder's entries (a name just moved into it) to the disk.
void FlushFolderOf(const std::string& nativePath) {
    const std::size_t cut = nativePath.rfind('/');
    // The parent is the text before the last '/': "dir/x" gives "dir", "/x" gives "/", and "x"
    // gives the current folder ".".
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : nativePath.substr(0, cut);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or sync the folder is ignored, because the rename itself has already
    // succeeded.
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

unsigned long LastSystemError() {
    return lastError;
}

PathKind KindOfPath(const std::string& path) {
    struct stat status {};
    if (stat(Native(path).c_str(), &status) != 0) return PathKind::Missing;
    if (S_ISDIR(status.st_mode)) return PathKind::Folder;
    // Windows' read-only mark: nobody may write the file.
    return (status.st_mode & 0222) == 0 ? PathKind::ReadOnlyFile : PathKind::File;
}

bool MakeFolder(const std::string& path) {
    return mkdir(Native(path).c_str(), 0777) == 0 || Failed();
}

bool RemoveEmptyFolder(const std::string& path) {
    return rmdir(Native(path).c_str()) == 0 || Failed();
}

void HideFolder(const std::string&) {
    // A folder is hidden by its name here; the engine's staging names begin with '~', not '.',
    // and they live only while the engine writes.
}

bool RemoveFile(const std::string& path) {
    const std::string native = Native(path);
    struct stat status {};
    // A folder is refused up front with EISDIR, which translates to kAccessDenied, instead of
    // going to unlink. lstat looks at a link itself, so a link to a folder is still unlinked.
    if (lstat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return Failed();
    }
    return unlink(native.c_str()) == 0 || Failed();
}

void MakeWritable(const std::string& path) {
    const std::string native = Native(path);
    struct stat status {};
    if (stat(native.c_str(), &status) == 0) chmod(native.c_str(), status.st_mode | S_IWUSR);
}

bool MoveToNewName(const std::string& from, const std::string& to, bool writeThrough) {
    const std::string target = Native(to);
    // RENAME_NOREPLACE makes an existing target fail with EEXIST (kAlreadyExists) instead of being
    // overwritten.
    if (renameat2(AT_FDCWD, Native(from).c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) return Failed();
    // The folder now holding the new name is synced, so that its new entry reaches the disk.
    if (writeThrough) FlushFolderOf(target);
    return true;
}

bool ReplaceWith(const std::string& target, const std::string& replacement) {
    return rename(Native(replacement).c_str(), Native(target).c_str()) == 0 || Failed();
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::string native = Native(folder);
    DIR* listing = opendir(native.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = readdir(listing)) {
        struct stat status {};
        const std::string path = native + "/" + entry->d_name;
        // stat follows links. "." and ".." are folders and drop out, and an entry whose stat fails
        // is left out as well.
        if (stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) names.push_back(entry->d_name);
    }
    closedir(listing);
    return names;
}

std::string TemporaryFileName(const std::string& folder, unsigned number) {
    char name[16];
    // Only the number's low 16 bits are used, in hex, so 0x1A2B3 gives "vorA2B3.tmp".
    std::snprintf(name, sizeof name, "vor%X.tmp", number & 0xFFFFu);
    const std::string path = folder + "\\" + name;
    // kMaxPath counts the closing zero, so a path of 260 characters is already too long.
    if (path.size() >= kMaxPath) {
        lastError = system_error::kFilenameExcedRange;
        return std::string();
    }
    return path;
}

unsigned long TickCount() {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned long>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

unsigned long ProcessNumber() {
    return static_cast<unsigned long>(getpid());
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::string();
    const std::string text(value);
    // This mirrors the Windows side, whose buffer holds at most kMaxPath - 1 characters.
    return text.size() >= kMaxPath ? std::string() : text;
}

SystemFile SystemFile::CreateNew(const std::string& path) {
    const int descriptor = open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Failed records kAlreadyExists for EEXIST, and the next line overwrites it with
        // kFileExists, the number CreateFileA gives for CREATE_NEW. errno still holds the open's
        // value, because Failed only reads it.
        Failed();
        if (errno == EEXIST) lastError = system_error::kFileExists;
    }
    return SystemFile(descriptor);
}

SystemFile SystemFile::OpenToRead(const std::string& path) {
    const std::string native = Native(path);
    const int descriptor = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Failed();
        // Windows tells a missing file in a folder that is there from a missing folder.
        if (errno == ENOENT && KindOfPath(native.substr(0, native.find_last_of('/') + 1)) == PathKind::Folder) {
            // The parent is the text up to and including the last '/', so "a/b.png" checks "a/".
            lastError = system_error::kFileNotFound;
        }
    }
    return SystemFile(descriptor);
}

SystemFile SystemFile::OpenToWrite(const std::string& path) {
    const int descriptor = open(Native(path).c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) Failed();
    return SystemFile(descriptor);
}

bool SystemFile::WriteAll(ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size) {
        // Writes go in pieces of at most 1 MiB, and a short write leaves the rest for the next
        // turn. A result of 0 or -1 ends the loop as a failure.
        const ssize_t written = write(Descriptor(handle_), bytes.data + done, std::min<std::size_t>(bytes.size - done, 1u << 20));
        if (written <= 0) return Failed();
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool SystemFile::Flush() {
    return fsync(Descriptor(handle_)) == 0 || Failed();
}

bool SystemFile::Close() {
    if (!Valid()) return true;
    const int closed = close(Descriptor(handle_));
    handle_ = kNone;
    return closed == 0 || Failed();
}

std::optional<std::uint64_t> SystemFile::Size() const {
    struct stat status {};
    if (fstat(Descriptor(handle_), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool SystemFile::ReadExactly(void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(Descriptor(handle_), at + done, std::min<std::size_t>(size - done, 1u << 20));
        if (got < 0) return Failed();
        // Reaching the end of the file before `size` bytes fails without touching the last error.
        if (got == 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace vorlin
