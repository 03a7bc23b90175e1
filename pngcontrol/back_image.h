// The image a picture control shows, and who owns it.
#pragma once

#include <windows.h>

#include <memory>

#include "pngcontrol/decode.h"
#include "pngcontrol/gdiplus.h"

namespace pngcontrol {

// Makes image the control's back image and refreshes the control and the area beneath it.
// decoded, when given, is the module's own decoding of that image: the control keeps it and it
// is released when a later image replaces it or the control is destroyed. An image without it
// stays its caller's, who keeps it alive while it is shown.
void InstallBackImage(HWND control, gdiplus::GpImage* image, std::unique_ptr<DecodedImage> decoded);

// What a picture control leaves behind when it is destroyed: the image the module decoded for it
// and its background cache bitmap.
void ReleaseControlResources(HWND control);

}  // namespace pngcontrol
