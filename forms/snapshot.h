// Photographs a window as it is displayed.
#pragma once

#include <windows.h>

#include "core/bytes.h"

namespace forms {

// The whole window rectangle of the window, as shown on screen, as a complete 24-bit bottom-up BMP
// file (54-byte header, rows padded to 4 bytes). Empty when the handle is no window or the picture
// cannot be made.
vorlin::Bytes WindowSnapshot(HWND window);

}  // namespace forms
