// The application icon and the preview area's mouse pointer, built into the program.
#pragma once

#include "core/bytes.h"

namespace app {

vorlin::ByteView AppIconFile();         // .ico, 32 x 32, 32-bit
vorlin::ByteView PicturePointerFile();  // .cur, 32 x 32, 32-bit arrow, hot spot (9, 3)

}  // namespace app
