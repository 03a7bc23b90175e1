// Pictures as the platform reads them: the independent witness the engine's output is checked by.
#pragma once

#include "compose/picture.h"
#include "core/bytes.h"

namespace testing_pictures {

// Starts COM and GDI+ for the test process; call before DecodeWithPlatform.
void StartPlatformDecoding();

// The file (PNG, GIF or BMP) decoded by GDI+ to 32-bit straight-alpha pixels; empty when GDI+
// cannot read it.
compose::Picture DecodeWithPlatform(vorlin::ByteView file);

}  // namespace testing_pictures
