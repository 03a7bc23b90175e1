/*
 * Decides which encoding a list file's bytes are in, converts UTF-8 lines to the system code page
 * one character at a time, and turns code-page text into the bytes to save. It chooses UTF-8 with
 * a byte-order mark only when that form converts back to the same text.
 */
#include "compose/albums/list_encoding.h"

#include <cstdio>

#include "core/code_page.h"

namespace compose {
namespace {

// Ideographs, their radicals, Chinese punctuation and kana, full-width forms, and the ideographs
// beyond the first plane (a high surrogate stands for them).
bool IsChinese(char16_t unit) {
    return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFFEF) ||
           (unit >= 0xD840 && unit <= 0xD87F);
}

bool AllAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string CodePointName(std::u16string_view character) {
    unsigned long point = character[0];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, printed as
    // U+1F600; %04lX pads smaller points to four digits.
    if (character.size() == 2) point = 0x10000 + ((point - 0xD800) << 10) + (character[1] - 0xDC00u);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", point);
    return name;
}

}  // namespace

ListBytes TellListEncoding(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return ListBytes{true, bytes.substr(kUtf8Mark.size())};
    if (AllAscii(bytes)) return ListBytes{false, bytes};
    const std::u16string wide = vorlin::ToUtf16(vorlin::Encoding::Utf8, bytes);
    bool chinese = false;
    // One Chinese unit anywhere is enough to take the bytes for UTF-8.
    for (char16_t unit : wide) chinese = chinese || IsChinese(unit);
    return ListBytes{chinese, bytes};
}

std::string Utf8LineInCodePage(std::string_view utf8, std::string& line) {
    line.clear();
    if (AllAscii(utf8)) {
        line.assign(utf8);
        return std::string();
    }
    const std::u16string wide = vorlin::ToUtf16(vorlin::Encoding::Utf8, utf8);
    // The input holds non-ASCII bytes here, so an empty conversion means they were not UTF-8.
    if (wide.empty()) return "不是有效的 UTF-8 文字";
    for (std::size_t at = 0; at < wide.size();) {
        // A high surrogate with a unit after it is taken as one character together with that unit.
        // The code page is then asked about whole characters, and the message names the full code
        // point.
        const bool pair = wide[at] >= 0xD800 && wide[at] <= 0xDBFF && at + 1 < wide.size();
        const std::u16string_view character(wide.data() + at, pair ? 2 : 1);
        if (!vorlin::AppendInSystemCodePage(character, line)) return "有系统代码页里没有的字符 " + CodePointName(character);
        at += character.size();
    }
    return std::string();
}

std::string ListFileBytes(std::string_view text) {
    if (AllAscii(text)) return std::string(text);
    const std::string utf8 = vorlin::Utf16ToUtf8(vorlin::ToUtf16(vorlin::Encoding::SystemCodePage, text));
    std::string back;
    // The UTF-8 form is kept only if it converts back to exactly the original bytes; otherwise the
    // text is saved as it came.
    if (utf8.empty() || !Utf8LineInCodePage(utf8, back).empty() || back != text) return std::string(text);
    return std::string(kUtf8Mark) + utf8;
}

}  // namespace compose
