/*
 * Writes the files that a copy puts on the clipboard into a "copied" subfolder of the program's
 * temporary folder, and at a later call deletes those past a given age. Both paths go through
 * CopiedFolder, so a missing temporary path makes writing fail with a reason and makes cleanup
 * remove nothing.
 */
#include "transfer/copied_files.h"

#include "core/whole_file_write.h"
#include "transfer/drag_folder.h"

namespace transfer {
namespace {

constexpr char kCopiedFolderName[] = "copied";
// FILETIME counts 100-ns units, so 10000 of them make one millisecond.
constexpr ULONGLONG kFileTimeUnitsPerMs = 10000;

// Joins the two 32-bit halves into one count of 100-ns units, so that times can be added and
// compared as integers.
ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::string CopiedFolder() {
    const std::string program = ProgramFolder();
    return program.empty() ? std::string() : program + '\\' + kCopiedFolderName;
}

CopiedFile WriteCopiedFile(const std::string& stem, vorlin::ByteView bytes, const char* extension) {
    CopiedFile file;
    const std::string name = FileNameStem(stem);
    const std::string folder = CopiedFolder();
    if (name.empty() || folder.empty()) {
        file.reason = "没有可用的临时文件夹";
        return file;
    }
    file.path = folder + '\\' + name + extension;
    // The parent is made first because CreateDirectoryA makes only one level; a folder that
    // already exists counts as made.
    if (!MakeFolder(ProgramFolder()) || !MakeFolder(folder)) {
        file.reason = "无法创建文件夹 " + folder;
        return file;
    }
    // A file of the temporary folder, made again by the next copy: not worth forcing to the disk.
    vorlin::WriteOptions options;
    options.durability = vorlin::Durability::Cached;
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(file.path, bytes, options);
    // A failed write without its own reason still gets one, so an empty reason means the file was
    // written.
    if (!outcome.written) file.reason = outcome.reason.empty() ? "无法写入" : outcome.reason;
    return file;
}

int RemoveCopiedFilesOlderThan(ULONGLONG lifetimeMs, const FILETIME& now) {
    const std::string folder = CopiedFolder();
    if (folder.empty()) return 0;
    // For example, a lifetime of one day, 86,400,000 ms, becomes 864,000,000,000 units.
    const ULONGLONG lifetime = lifetimeMs * kFileTimeUnitsPerMs;
    int removed = 0;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        const ULONGLONG written = Ticks(found.ftLastWriteTime);
        // Keeps every file whose age is at most the lifetime; only files strictly older are
        // deleted.
        if (written + lifetime >= Ticks(now)) continue;
        // Counts only deletions that succeed; a file that cannot be deleted stays and is not
        // counted.
        removed += DeleteFileA((folder + '\\' + found.cFileName).c_str()) != FALSE;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Fails while younger files remain; the program's folder goes only when nothing else is in it.
    if (RemoveDirectoryA(folder.c_str())) RemoveDirectoryA(ProgramFolder().c_str());
    return removed;
}

}  // namespace transfer
