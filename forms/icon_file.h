// Icons and mouse pointers made from .ico and .cur files held in memory.
#pragma once

#include <windows.h>

#include "core/bytes.h"

namespace forms {

// The first image of an .ico file, drawn at the given size; nullptr when the bytes are no icon file.
HICON IconFromFile(vorlin::ByteView file, int width, int height);

// The first image of a .cur file with its hot spot; nullptr when the bytes are no cursor file.
HCURSOR CursorFromFile(vorlin::ByteView file);

}  // namespace forms
