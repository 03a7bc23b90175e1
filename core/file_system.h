// Files and folders as the engine asks the system for them: the seam between the engine's own
// rules (files written whole or not at all, folders made and taken back) and the calls that do
// the work. On Windows kernel32 answers (file_system_win32.cpp); the native build of the engine,
// which runs its tests under sanitizers on Linux, answers with POSIX calls (file_system_native.cpp)
// and takes '\' and '/' both as separators there. CMake chooses the one that is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vorlin {

// The system's error numbers the engine tells apart, with Windows' values: GetLastError's on
// Windows; the native stand-in translates errno into them.
namespace system_error {
constexpr unsigned long kFileNotFound = 2;
constexpr unsigned long kPathNotFound = 3;
constexpr unsigned long kAccessDenied = 5;
constexpr unsigned long kInvalidDrive = 15;
constexpr unsigned long kWriteProtect = 19;
constexpr unsigned long kNotReady = 21;
constexpr unsigned long kSharingViolation = 32;
constexpr unsigned long kLockViolation = 33;
constexpr unsigned long kHandleDiskFull = 39;
constexpr unsigned long kBadNetPath = 53;
constexpr unsigned long kBadNetName = 67;
constexpr unsigned long kFileExists = 80;
constexpr unsigned long kDiskFull = 112;
constexpr unsigned long kInvalidName = 123;
constexpr unsigned long kAlreadyExists = 183;
constexpr unsigned long kFilenameExcedRange = 206;
constexpr unsigned long kDirectory = 267;
constexpr unsigned long kUnableToRemoveReplaced = 1175;
constexpr unsigned long kUnableToMoveReplacement = 1176;
constexpr unsigned long kUnableToMoveReplacement2 = 1177;
constexpr unsigned long kUserMappedFile = 1224;
}  // namespace system_error

// The error of the last call of this seam that failed, on this thread.
unsigned long LastSystemError();

// The longest path the system's ANSI calls take, its closing zero included.
constexpr std::size_t kMaxPath = 260;

enum class PathKind { Missing, File, ReadOnlyFile, Folder };
PathKind KindOfPath(const std::string& path);

// One folder whose parent exists.
bool MakeFolder(const std::string& path);
bool RemoveEmptyFolder(const std::string& path);
// Hidden from folder views: the engine's staging folders, which live only while it writes.
void HideFolder(const std::string& path);
bool RemoveFile(const std::string& path);
// Clears a file's read-only mark.
void MakeWritable(const std::string& path);
// Moves a file or folder to a name where nothing is; with writeThrough, only returns once the
// move is on the disk.
bool MoveToNewName(const std::string& from, const std::string& to, bool writeThrough);
// Puts the replacement in place of the existing target, as one step.
bool ReplaceWith(const std::string& target, const std::string& replacement);
// The names of the files (not folders) in a folder.
std::vector<std::string> FileNamesIn(const std::string& folder);
// "<folder>\vor<number>.tmp", as the system forms temporary names; empty when the folder's path is
// too long for one.
std::string TemporaryFileName(const std::string& folder, unsigned number);
// Milliseconds since the system started, and this process's number: for names nobody else takes.
unsigned long TickCount();
unsigned long ProcessNumber();
// An environment variable's value; empty when it is not set or is longer than a path can be.
std::string EnvironmentValue(const char* name);

// An open file, closed once.
class SystemFile {
public:
    // A new file, open for writing; fails when anything is at the path.
    static SystemFile CreateNew(const std::string& path);
    // An existing file, open for reading; others may read it meanwhile.
    static SystemFile OpenToRead(const std::string& path);
    // An existing file, open for writing while nobody else has it open: whether it can be replaced.
    static SystemFile OpenToWrite(const std::string& path);

    ~SystemFile() { Close(); }
    SystemFile(SystemFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    SystemFile& operator=(SystemFile&&) = delete;

    bool Valid() const { return handle_ != kNone; }
    bool WriteAll(ByteView bytes);
    // Forces what was written to the disk.
    bool Flush();
    // False when closing failed: for a file just written, its last bytes may not have arrived.
    bool Close();
    std::optional<std::uint64_t> Size() const;
    // Reads exactly `size` bytes; false when the file ends before or the read fails.
    bool ReadExactly(void* into, std::size_t size);

private:
    static constexpr std::intptr_t kNone = -1;
    explicit SystemFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

}  // namespace vorlin
