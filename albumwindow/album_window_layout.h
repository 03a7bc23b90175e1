// The album window's controls and their places.
#pragma once

#include <windows.h>

namespace albumwindow {

inline constexpr int kClientWidth = 380;
inline constexpr int kClientHeight = 412;

// Makes every control of the window, in tab order, with the GUI font; the list gets the focus.
void CreateAlbumControls(HWND albumWindow);

}  // namespace albumwindow
