// The parts window as an OLE drop target: files dragged from Explorer (CF_HDROP) are taken at the
// drop and added once the drag has ended, so that the dragging program is not held by the adding
// and its messages.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "transfer/com_ref.h"

namespace partswindow {

// The target for RegisterDragDrop on the parts window; nothing when memory runs out.
transfer::ComRef<IDropTarget> MakePartDropTarget(HWND partsWindow);

}  // namespace partswindow
