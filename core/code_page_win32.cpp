/*
 * Answers the code-page conversions with kernel32, with CP_ACP as the system code page. Each
 * conversion first asks the API for the length it needs and then converts into a buffer of exactly
 * that size.
 */
#include "core/code_page.h"

#include <windows.h>

namespace vorlin {

// This lets the UTF-16 data be passed to the wide-character API through reinterpret_cast.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

bool IsLeadByte(unsigned char byte) {
    return IsDBCSLeadByteEx(CP_ACP, byte) != FALSE;
}

std::u16string ToUtf16(Encoding encoding, std::string_view text) {
    // An empty text gives an empty result without a call, because the API treats a zero length as
    // an error.
    if (text.empty()) return std::u16string();
    const UINT codePage = encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP;
    const int length = static_cast<int>(text.size());
    // MB_ERR_INVALID_CHARS makes an invalid sequence fail with 0, rather than become a replacement
    // character, so the result is empty.
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (count <= 0) return std::u16string();
    std::u16string wide(static_cast<std::size_t>(count), u'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, reinterpret_cast<wchar_t*>(&wide[0]),
                        count);
    return wide;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    if (text.empty()) return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return std::string();
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, &utf8[0], count, nullptr, nullptr);
    return utf8;
}

bool AppendInSystemCodePage(std::u16string_view character, std::string& out) {
    // Eight bytes hold any single character of the code page.
    char bytes[8];
    BOOL substituted = FALSE;
    const int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(character.data()),
                                          static_cast<int>(character.size()), bytes, sizeof bytes, nullptr, &substituted);
    // WC_NO_BEST_FIT_CHARS and the substituted flag reject a character that has no exact mapping.
    // A count of 0 also covers an empty character.
    if (count <= 0 || substituted) return false;
    out.append(bytes, static_cast<std::size_t>(count));
    return true;
}

}  // namespace vorlin
