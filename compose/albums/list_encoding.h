// The encodings an album file or list may come in. The program keeps captions in the system code
// page (GBK); a list saved by another editor may be UTF-8, with or without a byte-order mark.
#pragma once

#include <string>
#include <string_view>

namespace compose {

// UTF-8's byte-order mark, which Notepad and others put before the text.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A list file's bytes told apart: UTF-8 when they begin with its byte-order mark, or when they
// are valid UTF-8 holding at least one Chinese character (or Chinese punctuation); otherwise the
// system code page. ASCII alone reads the same either way. Short GBK texts may happen to be valid
// UTF-8 too ("谢谢" is D0 BB D0 BB, "лл" in UTF-8), but then they read as letters of other
// scripts, never as Chinese: such a file is taken for GBK.
struct ListBytes {
    bool utf8 = false;
    std::string_view text;  // the bytes after the byte-order mark, if any
};
ListBytes TellListEncoding(std::string_view bytes);

// A line of UTF-8 in the system code page, in `line`. Empty when it converted; otherwise why not,
// naming the first character the code page has no place for ("U+1F600").
std::string Utf8LineInCodePage(std::string_view utf8, std::string& line);

// A text in the system code page as the bytes of a file: unchanged when it is all ASCII (what the
// program always wrote), else UTF-8 after its byte-order mark, so that no reader can take it for
// another encoding. Unchanged too when some character of it has no UTF-8 form that converts back
// to the same bytes.
std::string ListFileBytes(std::string_view text);

}  // namespace compose
