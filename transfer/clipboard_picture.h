// The emoticon on the clipboard, in the forms other programs take: the PNG file bytes with alpha,
// a 32-bit DIB with straight alpha, and a 24-bit DIB over white for programs that ignore alpha.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "compose/picture.h"
#include "transfer/global_block.h"

namespace transfer {

// One attempt, without waiting: opens the clipboard for `owner`, empties it and puts the picture
// there as the registered format "PNG", CF_DIBV5 (32-bit, straight alpha, BI_BITFIELDS masks) and
// CF_DIB (24-bit over white), in that order. False, with the clipboard unchanged, when the picture
// is empty, another program holds the clipboard open or memory runs out: every form is made before
// the clipboard is opened. The forms stay on the clipboard after `owner` is destroyed.
bool PutPictureOnClipboard(HWND owner, const compose::Picture& picture);

// The three forms of a picture, made ahead of the hand-over. Making them (encoding the PNG, filling
// blocks of up to a few megabytes) is the slow part, and may run on any thread; handing them over
// is quick and runs on the thread of the clipboard's owner window.
class ClipboardPictureForms {
public:
    ClipboardPictureForms() = default;
    // Empty when the picture is empty or memory runs out.
    static ClipboardPictureForms Of(const compose::Picture& picture);

    bool Ready() const { return png_ && alpha_ && opaque_; }

private:
    friend bool PutFormsOnClipboard(HWND owner, ClipboardPictureForms& forms);

    OwnedGlobal png_, alpha_, opaque_;
};

// One attempt, without waiting: the forms on the clipboard, which then owns them (the holder is
// left empty). False, forms kept for another attempt, when another program holds the clipboard.
bool PutFormsOnClipboard(HWND owner, ClipboardPictureForms& forms);

// One attempt: the text (system code page, up to its first zero byte) as CF_TEXT, and as
// CF_UNICODETEXT for Unicode programs. False, unchanged, when the clipboard is held.
bool PutTextOnClipboard(HWND owner, const std::string& text);

// One attempt: the CF_TEXT on the clipboard ("" when it holds no text); nothing when another
// program holds the clipboard open.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace transfer
