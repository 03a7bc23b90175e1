#include "transfer/clipboard_picture.h"

#include "compose/picture_files.h"
#include "transfer/global_block.h"
#include "transfer/opened_clipboard.h"
#include "transfer/picture_forms.h"

namespace transfer {

bool PutPictureOnClipboard(HWND owner, const compose::Picture& picture) {
    if (!IsWholePicture(picture)) return false;
    const UINT pngFormat = PngClipboardFormat();
    if (pngFormat == 0) return false;

    // Every form is made before the clipboard is opened: other programs wait for it only during
    // the hand-over, and running out of memory leaves it untouched.
    const vorlin::Bytes png = compose::EncodePng(picture);
    if (png.empty()) return false;
    OwnedGlobal pngBlock = GlobalBlockOf(png);
    OwnedGlobal alphaBlock = GlobalBlockFilledBy(DibV5Size(picture), [&](std::uint8_t* out) { WriteDibV5(picture, out); });
    OwnedGlobal opaqueBlock = GlobalBlockFilledBy(DibOverWhiteSize(picture), [&](std::uint8_t* out) { WriteDibOverWhite(picture, out); });
    if (!pngBlock || !alphaBlock || !opaqueBlock) return false;

    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    // The richest form first: programs that walk the list take the first one they know.
    return HandOverToClipboard(pngFormat, pngBlock) && HandOverToClipboard(CF_DIBV5, alphaBlock) &&
           HandOverToClipboard(CF_DIB, opaqueBlock);
}

}  // namespace transfer
