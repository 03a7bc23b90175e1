/*
 * Tells whether a name or a path holds a name Windows refuses, before anything is made.
 * IsDeviceName matches an upper-cased stem against the device names. FolderNameRefusal adds the
 * rule on a trailing dot or space. FirstRefusedFolder cuts a path into components and asks
 * FolderNameRefusal about each in turn.
 */
#include "core/file_names.h"

#include "core/text.h"

namespace vorlin {
namespace {

// Only ASCII letters change, so the bytes of a multibyte character stay as they are.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The devices every folder holds: CON, PRN, AUX, NUL, COM1–COM9, LPT1–LPT9, with any extension
// ("NUL.gif") and blanks before it.
bool IsDeviceName(std::string_view name) {
    std::string stem;
    // Only the part before the first dot counts, and trailing blanks are trimmed from it, so "com1
    // .png" gives the stem "COM1".
    for (char c : name.substr(0, name.find('.'))) stem += Upper(c);
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

std::string FileNameRefusal(std::string_view name) {
    if (IsDeviceName(name)) return "“" + std::string(name) + "”是 Windows 的设备名，不能用作文件或文件夹的名字";
    return std::string();
}

std::string FolderNameRefusal(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::string();
    if (IsDeviceName(name)) return FileNameRefusal(name);
    if (name.back() == '.' || name.back() == ' ') {
        return "名字“" + std::string(name) + "”以点或空格结尾，Windows 会去掉它们，不能这样命名";
    }
    return std::string();
}

std::string FirstRefusedFolder(const std::string& path, std::size_t from, std::string& reason) {
    std::size_t start = from;
    const char* text = path.c_str();
    for (const char* at = text + from;; at = NextCharacter(at)) {
        const bool end = *at == '\0';
        // A byte is a separator only when it is a whole one-byte character, so a trail byte equal
        // to '\' does not split. A doubled separator yields an empty component, which passes.
        const bool separator = !end && NextCharacter(at) == at + 1 && (*at == '\\' || *at == '/');
        if (!end && !separator) continue;
        const std::size_t here = static_cast<std::size_t>(at - text);
        const std::string component = path.substr(start, here - start);
        reason = FolderNameRefusal(component);
        if (!reason.empty()) return component;
        if (end) return std::string();
        start = here + 1;
    }
}

}  // namespace vorlin
