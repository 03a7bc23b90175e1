#include "transfer/clipboard_picture.h"

#include "compose/codecs/picture_files.h"
#include "transfer/drag_folder.h"
#include "transfer/global_block.h"
#include "transfer/opened_clipboard.h"
#include "transfer/picture_forms.h"

namespace transfer {

ClipboardPictureForms ClipboardPictureForms::Of(const compose::Picture& picture, const AnimatedFile* animation) {
    ClipboardPictureForms forms;
    if (!IsWholePicture(picture)) return forms;
    if (animation != nullptr && (animation->path.empty() || animation->gif.empty())) return forms;
    const vorlin::Bytes png = compose::EncodePng(picture);
    if (png.empty()) return forms;
    forms.png_ = GlobalBlockOf(png);
    forms.alpha_ = GlobalBlockFilledBy(DibV5Size(picture), [&](std::uint8_t* out) { WriteDibV5(picture, out); });
    forms.opaque_ = GlobalBlockFilledBy(DibOverWhiteSize(picture), [&](std::uint8_t* out) { WriteDibOverWhite(picture, out); });
    if (animation != nullptr) {
        forms.animated_ = true;
        forms.drop_ = GlobalBlockOf(DropFilesNaming(animation->path));
        forms.gif_ = GlobalBlockOf(animation->gif);
    }
    return forms;
}

bool PutFormsOnClipboard(HWND owner, ClipboardPictureForms& forms) {
    const UINT pngFormat = PngClipboardFormat();
    const UINT gifFormat = forms.animated_ ? GifClipboardFormat() : 0;
    if (pngFormat == 0 || (forms.animated_ && gifFormat == 0) || !forms.Ready()) return false;
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    // The richest form first: programs that walk the list take the first one they know. A chat
    // program that takes files sends the animation; one that takes pictures gets the still.
    if (forms.animated_ && !(HandOverToClipboard(CF_HDROP, forms.drop_) && HandOverToClipboard(gifFormat, forms.gif_))) {
        return false;
    }
    return HandOverToClipboard(pngFormat, forms.png_) && HandOverToClipboard(CF_DIBV5, forms.alpha_) &&
           HandOverToClipboard(CF_DIB, forms.opaque_);
}

bool PutPictureOnClipboard(HWND owner, const compose::Picture& picture) {
    // Every form is made before the clipboard is opened: other programs wait for it only during
    // the hand-over, and running out of memory leaves it untouched.
    ClipboardPictureForms forms = ClipboardPictureForms::Of(picture);
    return PutFormsOnClipboard(owner, forms);
}

}  // namespace transfer
