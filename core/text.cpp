/*
 * Compares, formats and cuts texts in the system's multibyte code page. LastPathSeparator walks
 * the text one character at a time through NextCharacter, so the second byte of a two-byte
 * character is never read as a separator; ParentFolder cuts the path at the offset it returns.
 */
#include "core/text.h"

#include <algorithm>

#include "core/code_page.h"

namespace vorlin {

int CompareText(const char* a, const char* b) {
    const auto* left = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* right = reinterpret_cast<const unsigned char*>(b ? b : "");
    while (*left != 0 && *left == *right) {
        ++left;
        ++right;
    }
    // Bytes are compared as unsigned values, so bytes above 0x7F sort after ASCII. For "a" against
    // "ab", the walk stops at the terminator of "a" and returns 0 - 'b', which is negative.
    return static_cast<int>(*left) - static_cast<int>(*right);
}

std::string DecimalText(long long value) {
    return std::to_string(value);
}

std::string TextFromBytes(ByteView bytes) {
    if (bytes.empty()) return std::string();
    const std::uint8_t* end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(bytes.begin()), static_cast<std::size_t>(end - bytes.begin()));
}

const char* NextCharacter(const char* at) {
    if (*at == '\0') return at;
    // A lead byte that sits just before the terminator steps only one byte, so the walk never
    // passes the NUL.
    if (IsLeadByte(static_cast<unsigned char>(*at)) && at[1] != '\0') return at + 2;
    return at + 1;
}

std::size_t LastPathSeparator(const std::string& path) {
    std::size_t last = std::string::npos;
    for (const char* at = path.c_str(); *at != '\0';) {
        const char* next = NextCharacter(at);
        if (next == at + 1 && (*at == '\\' || *at == '/')) last = static_cast<std::size_t>(at - path.c_str());
        at = next;
    }
    return last;
}

std::string ParentFolder(const std::string& path) {
    const std::size_t cut = LastPathSeparator(path);
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace vorlin
