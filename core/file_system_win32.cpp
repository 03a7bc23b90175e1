/*
 * Answers the file-system seam with kernel32's ANSI calls. The static_asserts pin the seam's error
 * numbers and kMaxPath to Windows' own, so LastSystemError can hand back GetLastError unchanged.
 * SystemFile's intptr_t field holds the HANDLE. INVALID_HANDLE_VALUE converts to -1, which is
 * kNone, so a failed CreateFileA yields an invalid SystemFile. Most calls return only a success
 * flag and leave the reason in GetLastError.
 */
#include "core/file_system.h"

#include <windows.h>

#include <algorithm>

namespace vorlin {
namespace {

static_assert(system_error::kFileNotFound == ERROR_FILE_NOT_FOUND && system_error::kPathNotFound == ERROR_PATH_NOT_FOUND &&
                  system_error::kAccessDenied == ERROR_ACCESS_DENIED && system_error::kInvalidDrive == ERROR_INVALID_DRIVE &&
                  system_error::kWriteProtect == ERROR_WRITE_PROTECT && system_error::kNotReady == ERROR_NOT_READY &&
                  system_error::kSharingViolation == ERROR_SHARING_VIOLATION &&
                  system_error::kLockViolation == ERROR_LOCK_VIOLATION &&
                  system_error::kHandleDiskFull == ERROR_HANDLE_DISK_FULL && system_error::kBadNetPath == ERROR_BAD_NETPATH &&
                  system_error::kBadNetName == ERROR_BAD_NET_NAME && system_error::kFileExists == ERROR_FILE_EXISTS &&
                  system_error::kDiskFull == ERROR_DISK_FULL && system_error::kInvalidName == ERROR_INVALID_NAME &&
                  system_error::kAlreadyExists == ERROR_ALREADY_EXISTS &&
                  system_error::kFilenameExcedRange == ERROR_FILENAME_EXCED_RANGE &&
                  system_error::kDirectory == ERROR_DIRECTORY &&
                  system_error::kUnableToRemoveReplaced == ERROR_UNABLE_TO_REMOVE_REPLACED &&
                  system_error::kUnableToMoveReplacement == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
                  system_error::kUnableToMoveReplacement2 == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
                  system_error::kUserMappedFile == ERROR_USER_MAPPED_FILE,
              "the seam's error numbers are Windows' own");
static_assert(kMaxPath == MAX_PATH, "the seam's longest path is Windows' own");

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Opened(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

unsigned long LastSystemError() {
    return GetLastError();
}

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Any failure counts as Missing, whether the lookup was denied or the path is absent.
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    return attributes & FILE_ATTRIBUTE_READONLY ? PathKind::ReadOnlyFile : PathKind::File;
}

bool MakeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

bool RemoveEmptyFolder(const std::string& path) {
    return RemoveDirectoryA(path.c_str()) != FALSE;
}

void HideFolder(const std::string& path) {
    // The attributes are replaced, not added to, so the folder is left with the hidden mark only.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str()) != FALSE;
}

void MakeWritable(const std::string& path) {
    // FILE_ATTRIBUTE_NORMAL replaces every attribute, which clears read-only along with any
    // others.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool MoveToNewName(const std::string& from, const std::string& to, bool writeThrough) {
    // Without MOVEFILE_REPLACE_EXISTING, an existing target makes the move fail.
    return MoveFileExA(from.c_str(), to.c_str(), writeThrough ? MOVEFILE_WRITE_THROUGH : 0) != FALSE;
}

bool ReplaceWith(const std::string& target, const std::string& replacement) {
    // The target must exist, and no backup is kept because the backup name is null. Errors while
    // merging attributes or ACLs into the replacement are ignored.
    return ReplaceFileA(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr) != FALSE;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // The pattern "\*" matches every entry, and "." and ".." carry the folder attribute, so they
    // drop out. A folder that cannot be searched gives an empty list.
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string TemporaryFileName(const std::string& folder, unsigned number) {
    char name[MAX_PATH] = {};
    // Given a nonzero number, the call only forms the name from the number's low 16 bits. It
    // returns 0 when the folder's path leaves no room for the name.
    if (GetTempFileNameA(folder.c_str(), "vor", number, name) == 0) return std::string();
    return name;
}

unsigned long TickCount() {
    return GetTickCount();
}

unsigned long ProcessNumber() {
    return GetCurrentProcessId();
}

std::string EnvironmentValue(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    // The call returns the length without the zero when the value fits, and the size it needs,
    // zero included, when it does not. So a length of MAX_PATH or more means the value is too
    // long, and 0 gives an empty result.
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(value, length);
}

SystemFile SystemFile::CreateNew(const std::string& path) {
    // Share mode 0 with CREATE_NEW holds the file exclusively. Anything already at the path gives
    // ERROR_FILE_EXISTS.
    return SystemFile(Opened(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

SystemFile SystemFile::OpenToRead(const std::string& path) {
    // FILE_SHARE_READ lets others read meanwhile. It also makes this open fail while someone holds
    // the file for writing.
    return SystemFile(Opened(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr)));
}

SystemFile SystemFile::OpenToWrite(const std::string& path) {
    // Share mode 0 fails with ERROR_SHARING_VIOLATION while any other handle to the file is open.
    return SystemFile(Opened(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool SystemFile::WriteAll(ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size - done, 1u << 20));
        DWORD written = 0;
        // A result of written == 0 stops a loop that would make no progress.
        if (!WriteFile(Handle(handle_), bytes.data + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool SystemFile::Flush() {
    return FlushFileBuffers(Handle(handle_)) != FALSE;
}

bool SystemFile::Close() {
    if (!Valid()) return true;
    const BOOL closed = CloseHandle(Handle(handle_));
    handle_ = kNone;
    return closed != FALSE;
}

std::optional<std::uint64_t> SystemFile::Size() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(Handle(handle_), &size)) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool SystemFile::ReadExactly(void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
        DWORD got = 0;
        // ReadFile succeeds with 0 bytes at the end of the file, so a file shorter than `size`
        // ends here as false.
        if (!ReadFile(Handle(handle_), at + done, chunk, &got, nullptr) || got == 0) return false;
        done += got;
    }
    return true;
}

}  // namespace vorlin
