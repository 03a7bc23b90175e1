/*
 * Runs one OLE copy drag of a composed picture. It checks and encodes the picture, writes the file
 * a drop will name, packs every form into a data object, and lets DoDragDrop poll a left-button
 * drop source until the drop or cancel. The PNG bytes are encoded once: a still picture's file is
 * written from them, and then they are moved into the offered forms.
 */
#include "transfer/drag_out.h"

#include <windows.h>
#include <ole2.h>

#include "compose/codecs/picture_files.h"
#include "transfer/com_ref.h"
#include "transfer/data_object.h"
#include "transfer/drag_folder.h"
#include "transfer/drop_source.h"
#include "transfer/picture_forms.h"

namespace transfer {

DragOutcome DragPictureOut(const compose::Picture& picture, const std::string& fileStem, const vorlin::Bytes* animatedGif) {
    if (!IsWholePicture(picture)) return DragOutcome::Failed;
    const bool animated = animatedGif != nullptr;
    const UINT pngFormat = PngClipboardFormat();
    const UINT gifFormat = animated ? GifClipboardFormat() : 0;
    vorlin::Bytes png = compose::EncodePng(picture);
    // Both formats are registered and checked before anything is written, so a failure here leaves
    // no file in the drag folder.
    if (pngFormat == 0 || png.empty() || (animated && (gifFormat == 0 || animatedGif->empty()))) {
        return DragOutcome::Failed;
    }
    // Folders and chat windows take a real file; it must exist before anyone can drop it.
    const std::optional<std::string> file =
        animated ? WriteDragFile(fileStem, *animatedGif, ".gif") : WriteDragFile(fileStem, png, ".png");
    if (!file) return DragOutcome::Failed;

    std::vector<OfferedForm> forms;
    forms.push_back({CF_HDROP, DropFilesNaming(*file)});
    if (animated) forms.push_back({static_cast<CLIPFORMAT>(gifFormat), *animatedGif});
    forms.push_back({static_cast<CLIPFORMAT>(pngFormat), std::move(png)});
    forms.push_back({CF_DIBV5, DibV5WithAlpha(picture)});
    forms.push_back({CF_DIB, DibOverWhite(picture)});
    const ComRef<IDataObject> data = MakeDataObject(std::move(forms));
    const ComRef<IDropSource> source = MakeLeftButtonDropSource();
    if (!data || !source) return DragOutcome::Failed;

    DWORD effect = DROPEFFECT_NONE;
    const HRESULT ended = DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
    // A drop counts only when the target took a copy; a target that ended the drop with
    // DROPEFFECT_NONE is reported as Cancelled, not Dropped.
    if (ended == DRAGDROP_S_DROP) return (effect & DROPEFFECT_COPY) != 0 ? DragOutcome::Dropped : DragOutcome::Cancelled;
    if (ended == DRAGDROP_S_CANCEL) return DragOutcome::Cancelled;
    return DragOutcome::Failed;
}

}  // namespace transfer
