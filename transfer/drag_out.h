// Dragging the emoticon out of the window into another program: a chat window, a document or a
// folder.
#pragma once

#include <string>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace transfer {

enum class DragOutcome { Dropped, Cancelled, Failed };

// Runs an OLE drag (copy) of the picture until it is dropped or cancelled; the message loop keeps
// running meanwhile. Offers CF_HDROP of "<drag folder>\<fileStem>.png" (written before the drag
// starts), the registered format "PNG", CF_DIBV5 and CF_DIB (over white). A moving emoticon gives
// its animated GIF as well: the file is then "<fileStem>.gif" and the registered format "GIF"
// follows it, while the picture (its first frame) fills the other forms. Must run on the GUI
// thread, where OLE is initialised, while the left button is down. Failed: an empty picture or
// GIF, a stem with nothing usable in it, a file that cannot be written, or no OLE on this thread.
DragOutcome DragPictureOut(const compose::Picture& picture, const std::string& fileStem,
                           const vorlin::Bytes* animatedGif = nullptr);

// The program's own folder under the user's temporary folder that holds dragged files, with what
// is in it, removed. Called once at exit; does nothing when no drag ever made it.
void RemoveDragFolder();

}  // namespace transfer
