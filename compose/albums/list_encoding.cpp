#include "compose/albums/list_encoding.h"

#include <windows.h>

#include <cstdio>

namespace compose {
namespace {

// Ideographs, their radicals, Chinese punctuation and kana, full-width forms, and the ideographs
// beyond the first plane (a high surrogate stands for them).
bool IsChinese(wchar_t unit) {
    return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFFEF) ||
           (unit >= 0xD840 && unit <= 0xD87F);
}

bool AllAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The text in UTF-16, or empty when a byte sequence is not a character of the code page (or of
// UTF-8, which is a code page for these functions).
std::wstring Wide(UINT codePage, std::string_view text) {
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (count <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, &wide[0], count);
    return wide;
}

// UTF-16 in UTF-8, which holds every character.
std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    const int length = static_cast<int>(wide.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return std::string();
    std::string text(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &text[0], count, nullptr, nullptr);
    return text;
}

// One character (one or two UTF-16 units) in the system code page; false when it has no place
// there and would come out as a stand-in such as '?'.
bool InCodePage(std::wstring_view character, std::string& out) {
    char bytes[8];
    BOOL substituted = FALSE;
    const int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                          static_cast<int>(character.size()), bytes, sizeof bytes, nullptr,
                                          &substituted);
    if (count <= 0 || substituted) return false;
    out.append(bytes, static_cast<std::size_t>(count));
    return true;
}

std::string CodePointName(std::wstring_view character) {
    unsigned long point = character[0];
    if (character.size() == 2) point = 0x10000 + ((point - 0xD800) << 10) + (character[1] - 0xDC00u);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", point);
    return name;
}

}  // namespace

ListBytes TellListEncoding(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return ListBytes{true, bytes.substr(kUtf8Mark.size())};
    if (AllAscii(bytes)) return ListBytes{false, bytes};
    const std::wstring wide = Wide(CP_UTF8, bytes);
    bool chinese = false;
    for (wchar_t unit : wide) chinese = chinese || IsChinese(unit);
    return ListBytes{chinese, bytes};
}

std::string Utf8LineInCodePage(std::string_view utf8, std::string& line) {
    line.clear();
    if (AllAscii(utf8)) {
        line.assign(utf8);
        return std::string();
    }
    const std::wstring wide = Wide(CP_UTF8, utf8);
    if (wide.empty()) return "不是有效的 UTF-8 文字";
    for (std::size_t at = 0; at < wide.size();) {
        const bool pair = wide[at] >= 0xD800 && wide[at] <= 0xDBFF && at + 1 < wide.size();
        const std::wstring_view character(wide.data() + at, pair ? 2 : 1);
        if (!InCodePage(character, line)) return "有系统代码页里没有的字符 " + CodePointName(character);
        at += character.size();
    }
    return std::string();
}

std::string ListFileBytes(std::string_view text) {
    if (AllAscii(text)) return std::string(text);
    const std::string utf8 = Utf8(Wide(CP_ACP, text));
    std::string back;
    if (utf8.empty() || !Utf8LineInCodePage(utf8, back).empty() || back != text) return std::string(text);
    return std::string(kUtf8Mark) + utf8;
}

}  // namespace compose
