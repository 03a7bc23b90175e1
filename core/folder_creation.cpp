#include "core/folder_creation.h"

#include <vector>

#include "core/file_names.h"
#include "core/file_system.h"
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

namespace error = system_error;

std::string ReasonFor(unsigned long code) {
    switch (code) {
    case error::kPathNotFound:
    case error::kInvalidDrive:
    case error::kNotReady:
    case error::kBadNetPath:
    case error::kBadNetName:
        return "驱动器或上级文件夹不存在";
    case error::kAccessDenied:
        return "没有在该位置建立文件夹的权限";
    case error::kWriteProtect:
        return "磁盘处于写保护状态";
    case error::kDiskFull:
    case error::kHandleDiskFull:
        return "磁盘空间不足";
    case error::kFilenameExcedRange:
    case error::kInvalidName:
    case error::kDirectory:
        return "文件夹名无效或过长";
    default:
        return "无法建立文件夹（错误代码 " + std::to_string(code) + "）";
    }
}

FolderOutcome Failed(const std::string& path, const std::string& reason) {
    return FolderOutcome{false, path, reason, {}};
}

// Makes one folder whose parent is there; `made` is set when this call made it.
FolderOutcome MakeOne(const std::string& folder, bool& made) {
    made = false;
    if (MakeFolder(folder)) {
        made = true;
        return FolderOutcome{true, {}, {}, {}};
    }
    const unsigned long code = LastSystemError();
    if (IsFolder(folder)) return FolderOutcome{true, {}, {}, {}};
    if (code == error::kAlreadyExists || code == error::kFileExists) return Failed(folder, "这是一个文件，不是文件夹");
    return Failed(folder, ReasonFor(code));
}

// The folder's path with its parents, from the top down, that CreateFolderWithParents makes when
// they are missing.
std::vector<std::string> FoldersOnTheWay(const std::string& path, std::size_t root) {
    std::vector<std::string> folders;
    for (std::size_t place : SeparatorPlaces(path)) {
        if (place >= root) folders.push_back(path.substr(0, place));
    }
    // A path given with a separator at its end names the same folder as without.
    if (folders.empty() || folders.back().size() + 1 < path.size()) folders.push_back(path);
    return folders;
}

}  // namespace

bool IsFolder(const std::string& path) {
    return KindOfPath(path) == PathKind::Folder;
}

FolderOutcome CreateFolderWithParents(const std::string& path) {
    if (IsFolder(path)) return FolderOutcome{true, {}, {}, {}};
    const std::size_t root = RootLength(path);
    if (root >= path.size()) {
        // Nothing to create: a drive or share that is not there.
        return Failed(path, ReasonFor(error::kPathNotFound));
    }
    // A name Windows would change or take for a device is refused before anything is made.
    std::string refusal;
    const std::string refused = FirstRefusedFolder(path, root, refusal);
    if (!refused.empty()) return Failed(path, refusal);

    std::vector<std::string> made;  // from the top down
    for (const std::string& folder : FoldersOnTheWay(path, root)) {
        bool madeNow = false;
        FolderOutcome outcome = MakeOne(folder, madeNow);
        if (!outcome.ready) {
            // Nothing is left behind of a path that could not be completed.
            for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveEmptyFolder(*it);
            return outcome;
        }
        if (madeNow) made.push_back(folder);
    }
    return FolderOutcome{true, {}, {}, std::vector<std::string>(made.rbegin(), made.rend())};
}

}  // namespace vorlin
