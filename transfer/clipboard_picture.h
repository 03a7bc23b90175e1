// The emoticon on the clipboard, in the forms other programs take: the PNG file bytes with alpha,
// a 32-bit DIB with straight alpha, and a 24-bit DIB over white for programs that ignore alpha.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "compose/picture.h"

namespace transfer {

// One attempt, without waiting: opens the clipboard for `owner`, empties it and puts the picture
// there as the registered format "PNG", CF_DIBV5 (32-bit, straight alpha, BI_BITFIELDS masks) and
// CF_DIB (24-bit over white), in that order. False, with the clipboard unchanged, when the picture
// is empty, another program holds the clipboard open or memory runs out: every form is made before
// the clipboard is opened. The forms stay on the clipboard after `owner` is destroyed.
bool PutPictureOnClipboard(HWND owner, const compose::Picture& picture);

// One attempt: the text (system code page, up to its first zero byte) as CF_TEXT, and as
// CF_UNICODETEXT for Unicode programs. False, unchanged, when the clipboard is held.
bool PutTextOnClipboard(HWND owner, const std::string& text);

// One attempt: the CF_TEXT on the clipboard ("" when it holds no text); nothing when another
// program holds the clipboard open.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace transfer
