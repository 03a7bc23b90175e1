// The words of a caption: what counts as a character, what is refused and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace compose {

// A caption holds 1 to 16 characters; a Chinese character, a letter, a digit or a punctuation
// mark counts as one.
constexpr int kMostCaptionCharacters = 16;

// The characters of a text in the system code page (GBK): a byte below 0x80 is one character, a
// lead byte 0x81–0xFE takes the byte after it. A lead byte with nothing after it is a character
// of its own (and is refused by the checks below).
std::vector<std::string_view> CaptionCharacters(std::string_view text);

// A caption as the user typed it, checked: leading and trailing spaces (ASCII and the full-width
// "　") dropped; empty means no caption.
struct CaptionTextCheck {
    bool accepted = false;
    std::string text;    // the caption to keep, when accepted (may be empty: none)
    std::string reason;  // why not, a sentence for the user, when refused
};

// Refuses more than 16 characters ("配文最多 16 个字"), control characters and broken double-byte
// characters, naming the character and its place. Whether a font can draw each character is for
// the glyph source to say (CheckCaptionLetters).
CaptionTextCheck CheckCaptionText(std::string_view typed);

}  // namespace compose
