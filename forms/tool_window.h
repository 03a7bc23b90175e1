// Small tool windows that stand beside the window owning them (the zoom view, the album, the
// caption window).
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace forms {

// Where a tool window of width × height goes: right of its owner, or left of it when the work
// area ends first; never off the work area.
POINT PlaceBesideOwner(HWND owner, int width, int height);

// A tool window of the class (registered), owned by `owner` and placed beside it, whose client
// area is clientWidth × clientHeight; WS_CLIPCHILDREN and WS_EX_CONTROLPARENT when it holds
// controls. Not shown yet; nullptr when it could not be made.
HWND CreateToolWindowBesideOwner(HWND owner, const char* className, const char* title, int clientWidth,
                                 int clientHeight, bool holdsControls);

// A child control of a tool window: its id, class, text, styles and place in client pixels.
struct ControlPlace {
    int id;
    const char* className;
    const char* text;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
};

// Makes the controls in the window, each in the dialog font.
void CreateControls(HWND window, const ControlPlace* places, std::size_t count);
template <std::size_t Count>
void CreateControls(HWND window, const ControlPlace (&places)[Count]) {
    CreateControls(window, places, Count);
}

// Paints width × height 32-bit pixels (top row first, 0x00RRGGBB) at left, top.
void PaintPixels(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels);

}  // namespace forms
