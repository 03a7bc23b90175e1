/*
 * Builds the temporary folders and files that drags and copies hand to other programs.
 * ProgramFolder is a fixed subfolder of the temporary path, and DragFolder adds the process id so
 * that each run has its own. FileNameStem turns any stem into a name Windows accepts,
 * WriteDragFile writes the bytes under it, DropFilesNaming wraps one path in a CF_HDROP block, and
 * RemoveDragFolder deletes this run's files and then both folders when they are empty.
 */
#include "transfer/drag_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "core/text.h"
#include "transfer/drag_out.h"

namespace transfer {

namespace {

constexpr char kProgramFolder[] = "Vorlin表情合成机";

// Control characters below 0x20 and the characters Windows forbids in names are the ones replaced
// by '_'.
bool IsForbiddenInName(unsigned char c) { return c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr; }

// Compares the whole stem, ignoring case, against the reserved device names, which would open a
// device instead of a file.
bool IsDeviceName(const std::string& stem) {
    static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                           "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                           "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    for (const char* device : kDevices) {
        if (lstrcmpiA(stem.c_str(), device) == 0) return true;
    }
    return false;
}

bool WriteFileBytes(const std::string& path, vorlin::ByteView bytes) {
    // CREATE_ALWAYS replaces an earlier file of that name, and share mode 0 keeps other programs
    // out while it is written.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, bytes.data, static_cast<DWORD>(bytes.size), &written, nullptr);
    const BOOL closed = CloseHandle(file);
    // Success needs the write, the close and the full byte count; otherwise the partial file is
    // deleted so that no short file is left under the name.
    if (wrote && closed && written == bytes.size) return true;
    DeleteFileA(path.c_str());
    return false;
}

}  // namespace

std::string ProgramFolder() {
    char temp[MAX_PATH + 1] = {};
    // GetTempPathA returns the length without the zero, or the size it needs when the buffer is
    // too small; 0 and anything above MAX_PATH both count as failure.
    const DWORD length = GetTempPathA(sizeof(temp), temp);
    if (length == 0 || length > MAX_PATH) return std::string();
    std::string folder(temp, length);
    // The path normally ends in a backslash, and one is added only when it does not.
    if (folder.back() != '\\') folder += '\\';
    return folder + kProgramFolder;
}

bool MakeFolder(const std::string& folder) {
    // GetLastError is read only after CreateDirectoryA has failed, because || stops at a success.
    return CreateDirectoryA(folder.c_str(), nullptr) != FALSE || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string DragFolder() {
    const std::string program = ProgramFolder();
    if (program.empty()) return std::string();
    // For example, process 1234 gets "<program folder>\1234", so programs running at once never
    // clear each other's files.
    return program + '\\' + vorlin::DecimalText(GetCurrentProcessId());
}

std::string FileNameStem(const std::string& stem) {
    std::string name;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const auto c = static_cast<unsigned char>(stem[i]);
        // A zero byte ends the name, as it would end the C string built from it.
        if (c == 0) break;
        // In a double-byte code page a lead byte and its trail are copied as a pair, because a
        // trail byte can equal a forbidden character; a lead byte at the end or before a zero
        // falls through to the single-byte check.
        if (IsDBCSLeadByte(c) && i + 1 < stem.size() && stem[i + 1] != '\0') {
            name += stem[i];
            name += stem[++i];  // a trail byte, even one with the value of '\'
            continue;
        }
        name += IsForbiddenInName(c) ? '_' : static_cast<char>(c);
    }
    // Windows drops trailing dots and spaces from names; a trail byte is never one of them.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    // The check comes after trimming, so both "nul" and "NUL." become "_nul".
    if (IsDeviceName(name)) name.insert(name.begin(), '_');
    return name;
}

std::optional<std::string> WriteDragFile(const std::string& stem, vorlin::ByteView bytes, const char* extension) {
    const std::string name = FileNameStem(stem);
    const std::string folder = DragFolder();
    if (name.empty() || folder.empty()) return std::nullopt;
    // The parent is made first because CreateDirectoryA makes only one level.
    if (!MakeFolder(ProgramFolder()) || !MakeFolder(folder)) return std::nullopt;
    const std::string path = folder + '\\' + name + extension;
    if (!WriteFileBytes(path, bytes)) return std::nullopt;
    return path;
}

vorlin::Bytes DropFilesNaming(const std::string& path) {
    DROPFILES header{};
    // pFiles is the offset from the start of the block to the first name, just after the header;
    // fWide FALSE marks the names as ANSI.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = FALSE;
    // The names follow the header, each ending with a zero, the list with one more.
    vorlin::Bytes drop(sizeof(DROPFILES) + path.size() + 2, 0);
    std::memcpy(drop.data(), &header, sizeof(header));
    std::memcpy(drop.data() + sizeof(DROPFILES), path.data(), path.size());
    return drop;
}

void RemoveDragFolder() {
    const std::string folder = DragFolder();
    if (folder.empty()) return;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Only files are deleted; subfolders are skipped, so the folder removal below fails if
            // any remain.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileA((folder + '\\' + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Fails and leaves the folder when any of its files could not be deleted.
    RemoveDirectoryA(folder.c_str());
    // The shared parent goes only when no other running program still has a folder in it.
    RemoveDirectoryA(ProgramFolder().c_str());
}

}  // namespace transfer
