// Small tool windows that stand beside the window owning them (the zoom view, the album).
#pragma once
#include <windows.h>

#include <cstdint>

namespace forms {

// Where a tool window of width × height goes: right of its owner, or left of it when the work
// area ends first; never off the work area.
POINT PlaceBesideOwner(HWND owner, int width, int height);

// Paints width × height 32-bit pixels (top row first, 0x00RRGGBB) at left, top.
void PaintPixels(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels);

}  // namespace forms
