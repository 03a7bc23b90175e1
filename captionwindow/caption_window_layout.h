// The caption window's controls: where each stands, what it says, and the ready phrases and styles
// they are filled with.
#pragma once

#include <windows.h>

namespace captionwindow {

inline constexpr int kClientWidth = 364;
inline constexpr int kClientHeight = 266;

void CreateCaptionControls(HWND captionWindow);

}  // namespace captionwindow
