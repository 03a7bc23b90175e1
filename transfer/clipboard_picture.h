// The emoticon on the clipboard, in the forms other programs take: the PNG file bytes with alpha,
// a 32-bit DIB with straight alpha, and a 24-bit DIB over white for programs that ignore alpha.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "compose/pixels/picture.h"
#include "transfer/global_block.h"

namespace transfer {

// One attempt, without waiting: opens the clipboard for `owner`, empties it and puts the picture
// there as the registered format "PNG", CF_DIBV5 (32-bit, straight alpha, BI_BITFIELDS masks) and
// CF_DIB (24-bit over white), in that order. False, with the clipboard unchanged, when the picture
// is empty, another program holds the clipboard open or memory runs out: every form is made before
// the clipboard is opened. The forms stay on the clipboard after `owner` is destroyed.
bool PutPictureOnClipboard(HWND owner, const compose::Picture& picture);

// A moving emoticon's animated GIF, written to a file that outlives the program.
struct AnimatedFile {
    std::string path;
    vorlin::Bytes gif;
};

// The three forms of a picture, made ahead of the hand-over, and for a moving emoticon its GIF as
// a file (CF_HDROP) and as bytes (the registered format "GIF"). Making them (encoding the PNG,
// filling blocks of up to a few megabytes) is the slow part, and may run on any thread; handing
// them over is quick and runs on the thread of the clipboard's owner window.
class ClipboardPictureForms {
public:
    ClipboardPictureForms() = default;
    // The picture is the still one (a moving emoticon's first frame). Empty when the picture is
    // empty, the animation has no path or bytes, or memory runs out.
    static ClipboardPictureForms Of(const compose::Picture& picture, const AnimatedFile* animation = nullptr);

    bool Ready() const { return png_ && alpha_ && opaque_ && (!animated_ || (drop_ && gif_)); }

private:
    friend bool PutFormsOnClipboard(HWND owner, ClipboardPictureForms& forms);

    OwnedGlobal png_, alpha_, opaque_;
    bool animated_ = false;
    OwnedGlobal drop_, gif_;
};

// One attempt, without waiting: the forms on the clipboard, which then owns them (the holder is
// left empty). A moving emoticon's file and GIF come first, then "PNG", CF_DIBV5 and CF_DIB. False,
// forms kept for another attempt, when another program holds the clipboard.
bool PutFormsOnClipboard(HWND owner, ClipboardPictureForms& forms);

// One attempt: the text (system code page, up to its first zero byte) as CF_TEXT, and as
// CF_UNICODETEXT for Unicode programs. False, unchanged, when the clipboard is held.
bool PutTextOnClipboard(HWND owner, const std::string& text);

// One attempt: the CF_TEXT on the clipboard ("" when it holds no text); nothing when another
// program holds the clipboard open.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace transfer
