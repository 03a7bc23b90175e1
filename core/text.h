// Texts are NUL-terminated strings in the system ANSI code page (GBK).
#pragma once

#include <string>

#include "core/bytes.h"

namespace vorlin {

// Compares two texts byte by byte on unsigned values, as strcmp does; a missing text counts as empty.
// Returns <0, 0 or >0.
int CompareText(const char* a, const char* b);
inline bool SameText(const char* a, const char* b) { return CompareText(a, b) == 0; }

// The decimal form of a number: a minus sign for negative values, no padding.
std::string DecimalText(long long value);

// The character after the one at `at` in the system code page: two bytes for a GBK lead byte
// followed by a trail byte, one otherwise; `at` itself at the text's end.
const char* NextCharacter(const char* at);

// The byte offset of the path's last '\' or '/', or std::string::npos when it has none. Stepped
// by character: a GBK trail byte may have the value of '\'.
std::size_t LastPathSeparator(const std::string& path);
// The path up to its last separator ("C:\a\b.txt" -> "C:\a"); empty when it has none.
std::string ParentFolder(const std::string& path);

// The bytes up to, not including, the first zero byte (all of them when there is none).
std::string TextFromBytes(ByteView bytes);

}  // namespace vorlin
