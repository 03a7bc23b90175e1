// files.h for the native build of the engine's tests: the same scratch folders and whole files as
// files.cpp, through the C++ library's file system. Paths are built with '\' as on Windows; here
// '/' stands for it (a GBK trail byte with the value of '\' stays what it is).
#include "tests/support/files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Walks the string as GBK. A byte from 0x81 to 0xFE makes the next byte part of the same
// character, and that byte is skipped unchanged; other backslashes become slashes. "dir\file"
// becomes "dir/file", while the bytes 0x81 0x5C stay as they are. A lead byte at the very end is
// treated as a single byte.
fs::path Native(const std::string& path) {
    std::string native = path;
    for (std::size_t at = 0; at < native.size(); ++at) {
        const auto byte = static_cast<unsigned char>(native[at]);
        if (byte >= 0x81 && byte <= 0xFE && at + 1 < native.size()) {
            ++at;
        } else if (native[at] == '\\') {
            native[at] = '/';
        }
    }
    return fs::path(native);
}

bool WriteWhole(const std::string& path, const void* data, std::size_t size) {
    // The truncating open replaces old contents. After close, the stream's state also carries a
    // failure from the final flush, so the returned bool covers both the write and the close.
    std::ofstream file(Native(path), std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.close();
    return static_cast<bool>(file);
}

void CollectBelow(const std::string& folder, const std::string& prefix, bool withFolders, std::vector<std::string>& paths) {
    for (const std::string& name : NamesIn(folder)) {
        const std::string path = folder + "\\" + name;
        std::error_code error;
        // With an error code, is_directory returns false on any failure, so an entry that vanished
        // or cannot be inspected is listed as a file rather than dropped.
        if (!fs::is_directory(Native(path), error)) {
            paths.push_back(prefix + name);
            continue;
        }
        if (withFolders) paths.push_back(prefix + name);
        CollectBelow(path, prefix + name + "\\", withFolders, paths);
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
    static std::atomic<int> made{0};
    std::error_code error;
    // The library builds this path with its own separators. File() and other callers then append
    // '\\', and Native turns that into '/' on every use.
    path_ = (fs::temp_directory_path(error) / ("vorlin-" + label + "-" + std::to_string(getpid()) + "-" +
                                                std::to_string(made.fetch_add(1))))
                .string();
    // A folder left by an earlier process with the same number must not leak into this test.
    RemoveTree(path_);
    fs::create_directory(Native(path_), error);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::vector<std::string> ScratchFolder::Names() const {
    return NamesIn(path_);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // directory_iterator never yields "." or "..". An error from opening or advancing ends the
    // listing with what was gathered so far, so a missing folder gives an empty list.
    for (fs::directory_iterator it(Native(folder), error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PathsBelow(const std::string& folder, bool withFolders) {
    std::vector<std::string> paths;
    CollectBelow(folder, "", withFolders, paths);
    std::sort(paths.begin(), paths.end());
    return paths;
}

void RemoveTree(const std::string& folder) {
    std::error_code error;
    const fs::path native = Native(folder);
    // Read-only files and folders within go too, as on Windows.
    if (fs::exists(native, error)) {
        for (fs::recursive_directory_iterator it(native, error), end; !error && it != end; it.increment(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    // remove_all treats a path that does not exist as nothing to do, and any error is dropped.
    fs::remove_all(native, error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(Native(path), error);
}

void SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code error;
    // Setting read-only clears the write bit for owner, group and others. Clearing it adds back
    // only the owner's write bit, so group and other write stay off after a round trip.
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(Native(path), readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, error);
}

void RemovePath(const std::string& path) {
    std::error_code error;
    // fs::remove deletes a file or an empty folder. On a non-empty folder it fails, and the error
    // is dropped here.
    fs::remove(Native(path), error);
}

bool MakeFolderAt(const std::string& path) {
    std::error_code error;
    // create_directory returns false both on error and when the folder already exists.
    return fs::create_directory(Native(path), error);
}

std::optional<std::string> Variable(const std::string& name) {
    // A variable set to an empty value gives a non-null empty string, so it reads as an empty
    // string, not as nothing.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        // The final 1 overwrites any existing value.
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

std::optional<FileBytes> ReadWholeFile(const std::string& path) {
    std::ifstream file(Native(path), std::ios::binary);
    if (!file) return std::nullopt;
    // Reads to the end through the stream buffer. Reaching the end only sets eof, so just a bad
    // stream counts as a failed read.
    FileBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::string& path, const FileBytes& bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

}  // namespace testing_support
