// The system code page (GBK, 936) and its conversions to and from UTF-16 and UTF-8: where texts
// meet the system's tables. On Windows kernel32 answers (code_page_win32.cpp); the native build of
// the engine, which runs its tests under sanitizers and its fuzzers on Linux, answers with iconv's
// CP936 (code_page_native.cpp). CMake chooses the one that is built.
#pragma once

#include <string>
#include <string_view>

namespace vorlin {

// Whether the byte begins a two-byte character of the system code page.
bool IsLeadByte(unsigned char byte);

enum class Encoding { SystemCodePage, Utf8 };

// The text in UTF-16; empty when a byte sequence is not a character of the encoding.
std::u16string ToUtf16(Encoding encoding, std::string_view text);

// UTF-16 in UTF-8, which holds every character; empty when it cannot be converted.
std::string Utf16ToUtf8(std::u16string_view text);

// Appends one character (one UTF-16 unit or a surrogate pair) in the system code page; false,
// appending nothing, when it has no place there and would come out as a stand-in such as '?'.
bool AppendInSystemCodePage(std::u16string_view character, std::string& out);

}  // namespace vorlin
