/*
 * Text in the system code page is split into characters, then a typed caption is checked. Spaces,
 * ASCII or full-width, are trimmed from both ends. The first control or undecodable character is
 * refused, named by its place among the kept characters. More than kMostCaptionCharacters kept
 * characters are refused too. Otherwise the kept characters are joined back into the accepted
 * text.
 */
#include "compose/captions/caption_text.h"

#include <cstdio>

#include "core/code_page.h"

namespace compose {
namespace {

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";  // "　" in GBK

bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Whether a two-byte character stands for a character of Unicode and comes back from it as the
// same bytes: only such a caption can be written into a list file (as UTF-8) and read back whole.
bool HasUnicodeForm(std::string_view character) {
    const std::u16string wide = vorlin::ToUtf16(vorlin::Encoding::SystemCodePage, character);
    std::string back;
    return !wide.empty() && vorlin::AppendInSystemCodePage(wide, back) && back == character;
}

bool IsSpace(std::string_view character) {
    return character == " " || character == kFullWidthSpace;
}

std::string Place(std::size_t index) {
    return "第 " + std::to_string(index + 1) + " 个字";
}

// A control character named so the user can find it: "换行", "制表符" or its code.
std::string ControlName(unsigned char byte) {
    if (byte == '\n' || byte == '\r') return "换行";
    if (byte == '\t') return "制表符";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return std::string("控制字符 ") + code;
}

}  // namespace

std::vector<std::string_view> CaptionCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        // A lead byte as the last byte has no partner, so it stands alone and is refused later as
        // a broken pair.
        const bool pair = IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
        const std::size_t length = pair ? 2 : 1;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

CaptionTextCheck CheckCaptionText(std::string_view typed) {
    std::vector<std::string_view> characters = CaptionCharacters(typed);
    std::size_t first = 0;
    std::size_t end = characters.size();
    while (first < end && IsSpace(characters[first])) ++first;
    while (end > first && IsSpace(characters[end - 1])) --end;

    CaptionTextCheck check;
    for (std::size_t i = first; i < end; ++i) {
        const std::string_view character = characters[i];
        const unsigned char byte = static_cast<unsigned char>(character[0]);
        if (character.size() == 1 && (byte < 0x20 || byte == 0x7F)) {
            // Places count from the first kept character: in "  a\tb" the tab has i = 3 and first
            // = 2, so it is named "第 2 个字".
            check.reason = "配文里不能有" + ControlName(byte) + "（" + Place(i - first) + "）";
            return check;
        }
        const bool brokenPair = IsLeadByte(byte) && (character.size() != 2 ||
                                                     !IsTrailByte(static_cast<unsigned char>(character[1])));
        // A lone 0x80 or 0xFF is neither ASCII nor a lead byte. A well-formed pair still fails
        // when it has no Unicode form that converts back to the same two bytes.
        if (brokenPair || byte == 0x80 || byte == 0xFF || (character.size() == 2 && !HasUnicodeForm(character))) {
            check.reason = "配文的" + Place(i - first) + "不是系统代码页里的字符";
            return check;
        }
    }
    // The limit counts characters after trimming, not bytes, so sixteen two-byte Chinese
    // characters with spaces round them pass.
    if (end - first > static_cast<std::size_t>(kMostCaptionCharacters)) {
        check.reason = "配文最多 16 个字";
        return check;
    }
    check.accepted = true;
    for (std::size_t i = first; i < end; ++i) check.text += characters[i];
    return check;
}

}  // namespace compose
