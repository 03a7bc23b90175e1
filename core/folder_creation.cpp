#include "core/folder_creation.h"

#include <windows.h>

#include <vector>

#include "core/text.h"

namespace vorlin {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The byte offsets of the separators that end the path's leading folders (the first of a run).
std::vector<std::size_t> SeparatorPlaces(const std::string& path) {
    std::vector<std::size_t> places;
    bool afterSeparator = false;
    for (const char* at = path.c_str(); *at != '\0';) {
        const char* next = vorlin::NextCharacter(at);
        const bool separator = next == at + 1 && IsSeparator(*at);
        if (separator && !afterSeparator) places.push_back(static_cast<std::size_t>(at - path.c_str()));
        afterSeparator = separator;
        at = next;
    }
    return places;
}

// Where folders may begin to be created: after "C:\", "\\server\share\" or a leading "\".
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // \\server\share\: the two names after the leading pair belong to the root.
        const std::vector<std::size_t> places = SeparatorPlaces(path);
        return places.size() >= 3 ? places[2] + 1 : path.size();
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (!path.empty() && IsSeparator(path[0])) return 1;
    return 0;
}

std::string ReasonFor(DWORD error) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "驱动器或上级文件夹不存在";
    case ERROR_ACCESS_DENIED:
        return "没有在该位置建立文件夹的权限";
    case ERROR_WRITE_PROTECT:
        return "磁盘处于写保护状态";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "磁盘空间不足";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return "文件夹名无效或过长";
    default:
        return "无法建立文件夹（错误代码 " + std::to_string(error) + "）";
    }
}

FolderOutcome Failed(const std::string& path, const std::string& reason) {
    return FolderOutcome{false, path, reason};
}

FolderOutcome MakeOne(const std::string& folder) {
    if (CreateDirectoryA(folder.c_str(), nullptr)) return FolderOutcome{true, {}, {}};
    const DWORD error = GetLastError();
    if (IsFolder(folder)) return FolderOutcome{true, {}, {}};
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Failed(folder, "这是一个文件，不是文件夹");
    return Failed(folder, ReasonFor(error));
}

}  // namespace

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FolderOutcome CreateFolderWithParents(const std::string& path) {
    if (IsFolder(path)) return FolderOutcome{true, {}, {}};
    const std::size_t root = RootLength(path);
    if (root >= path.size()) {
        // Nothing to create: a drive or share that is not there.
        return Failed(path, ReasonFor(ERROR_PATH_NOT_FOUND));
    }
    for (std::size_t place : SeparatorPlaces(path)) {
        if (place < root) continue;
        const FolderOutcome made = MakeOne(path.substr(0, place));
        if (!made.ready) return made;
    }
    return MakeOne(path);
}

}  // namespace vorlin
