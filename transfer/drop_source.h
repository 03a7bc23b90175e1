// The drag's source side: when the drag ends and how the cursor shows it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "transfer/com_ref.h"

namespace transfer {

// A drag with the left button: releasing it drops; Esc or pressing the right button cancels.
// The system's own cursors show the effect. Nothing when memory runs out.
ComRef<IDropSource> MakeLeftButtonDropSource();

}  // namespace transfer
