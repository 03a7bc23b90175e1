/*
 * Gives each test its own empty folder under the temporary folder, removes it with all its
 * contents afterwards, and lists, reads and writes files there. The name joins the process id with
 * a counter, so folders made in one process differ, and a leftover of the same name is cleared
 * first.
 */
#include "tests/cli/scratch_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace cli_test {
namespace {

void RemoveTree(const std::string& folder) {
    for (const std::string& name : NamesIn(folder)) {
        const std::string path = folder + "\\" + name;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        // A name that vanished or cannot be read is skipped so the walk goes on.
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(path);
        } else {
            // Read-only is cleared first because DeleteFileA refuses read-only files.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    }
    // Removal results are ignored; the folder goes only once it is empty.
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // Shared by every instance, giving suffixes -0, -1 and so on.
    static std::atomic<int> made{0};
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    path_ = std::string(temporary) + "vorlin-cli-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(made.fetch_add(1));
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A missing folder yields an empty list.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<vorlin::Bytes> ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    vorlin::Bytes bytes(GetFileSize(file, nullptr));
    DWORD got = 0;
    // An empty file counts as read without calling ReadFile; otherwise every byte must arrive.
    const bool read = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                                        got == bytes.size());
    CloseHandle(file);
    if (!read) return std::nullopt;
    return bytes;
}

bool WriteFileForTest(const std::string& path, const vorlin::Bytes& bytes) {
    // CREATE_ALWAYS truncates an existing file, so the new bytes replace it wholly.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

}  // namespace cli_test
