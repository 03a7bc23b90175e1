/*
 * Windows version of the test file helpers, built on the Win32 ANSI file, folder and environment
 * calls. A ScratchFolder makes a unique path from the temporary folder, the label, the process id
 * and a per-process counter. It clears anything already at that path, creates the folder, and
 * removes the whole tree through RemoveTree when destroyed. NamesIn is the one folder lister:
 * Names, PathsBelow and RemoveTree all go through it, so every listing is sorted and free of "."
 * and "..". Whole-file reads and writes report failure rather than hand back partial data.
 */
#include "tests/support/files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace testing_support {
namespace {

// CREATE_ALWAYS truncates any existing file, and a share mode of 0 keeps others from opening it
// during the write. Success needs the single WriteFile call to write every byte; a size beyond
// DWORD range is cut by the cast, so written then differs from size and the result is false.
bool WriteWhole(const std::string& path, const void* data, std::size_t size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
    CloseHandle(file);
    return ok;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
    // The counter is shared by every ScratchFolder in the process and is atomic, so two folders
    // made at once with the same label still differ: the second "test" folder of process 412 ends
    // in "-412-1".
    static std::atomic<int> made{0};
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    path_ = std::string(temporary) + "vorlin-" + label + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(made.fetch_add(1));
    // A folder left by an earlier process with the same number must not leak into this test.
    RemoveTree(path_);
    // This runs after the RemoveTree above, so the folder starts empty even when an old one with
    // the same name held files.
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::vector<std::string> ScratchFolder::Names() const {
    return NamesIn(path_);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // The "\\*" pattern matches every entry. A missing or unreadable folder gives
    // INVALID_HANDLE_VALUE and so an empty list, which lets RemoveTree and PathsBelow be called on
    // paths that do not exist.
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The order the file system returns names in does not matter after this sort, so tests can
    // compare listings against fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Depth-first walk. Each file is appended as prefix plus name, and each folder too when
// withFolders is set, before the walk descends with the prefix extended by the name and a
// backslash: a tree holding a\b.txt gives "a" (with folders) and "a\b.txt". Entries whose
// attributes cannot be read are dropped.
void CollectBelow(const std::string& folder, const std::string& prefix, bool withFolders, std::vector<std::string>& paths) {
    for (const std::string& name : NamesIn(folder)) {
        const std::string path = folder + "\\" + name;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            paths.push_back(prefix + name);
            continue;
        }
        if (withFolders) paths.push_back(prefix + name);
        CollectBelow(path, prefix + name + "\\", withFolders, paths);
    }
}

}  // namespace

std::vector<std::string> PathsBelow(const std::string& folder, bool withFolders) {
    std::vector<std::string> paths;
    CollectBelow(folder, "", withFolders, paths);
    // Each level is already sorted, but the joined list is sorted again because a folder's
    // contents can fall out of string order: "a", "a\x", "a.txt" becomes "a", "a.txt", "a\x",
    // since '.' sorts before '\'.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void RemoveTree(const std::string& folder) {
    for (const std::string& name : NamesIn(folder)) {
        const std::string path = folder + "\\" + name;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        // Read-only entries refuse deletion, so the mark is cleared on each entry first. Folders
        // are emptied recursively because RemoveDirectoryA removes only empty folders.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(path);
        } else {
            DeleteFileA(path.c_str());
        }
    }
    // The folder itself may be read-only as well. All failures are ignored, a folder that never
    // existed among them.
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SetReadOnly(const std::string& path, bool readOnly) {
    SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

void RemovePath(const std::string& path) {
    // DeleteFileA fails on a folder, and that failure sends the path on to RemoveDirectoryA, which
    // removes it only when it is empty.
    if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
}

bool MakeFolderAt(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

std::optional<std::string> Variable(const std::string& name) {
    char value[32768] = {};
    // GetEnvironmentVariableA returns 0 for an absent variable. When the value does not fit the
    // buffer it returns a size at least as large as the buffer. Both cases come back as nothing.
    const DWORD length = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
    if (length == 0 || length >= sizeof value) return std::nullopt;
    return std::string(value, length);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    // A null value pointer makes SetEnvironmentVariableA delete the variable.
    SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

std::optional<FileBytes> ReadWholeFile(const std::string& path) {
    // The sharing flags let the file be opened while another handle still has it open for reading
    // or writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    // The buffer is sized once from GetFileSize and the read must fill all of it. An empty file
    // skips ReadFile and comes back as an empty but present result, unlike a missing file.
    FileBytes bytes(GetFileSize(file, nullptr));
    DWORD got = 0;
    const bool read = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                                        got == bytes.size());
    CloseHandle(file);
    if (!read) return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::string& path, const FileBytes& bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

}  // namespace testing_support
