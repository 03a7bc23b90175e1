// "放大预览": a small tool window owned by the main window that shows the current emoticon at
// 240 px over a checkerboard, beside the main window, playing its motion in a loop, with its
// caption in the style chosen.
#pragma once

#include <windows.h>

#include "compose/captions/caption_style.h"
#include "compose/emoticon/recipe.h"

namespace zoom {

inline constexpr char kZoomClass[] = "VorlinZoomPreview";
inline constexpr char kZoomTitle[] = "放大预览";
inline constexpr int kZoomSize = 240;

// True for a zoom window that still exists.
bool IsZoomWindow(HWND window);

// Opens a zoom window for the recipe to the right of the owner (to its left when the screen
// ends there), without taking the focus from it. Returns the window, nullptr when it could not be made.
HWND OpenZoomWindow(HWND owner, const compose::Recipe& recipe, compose::CaptionStyle captionStyle);

// Shows another recipe (or caption style) in an open zoom window: its still picture at once, and
// for a motion the loop once a thread of its own has made the frames (once per recipe); a timer of
// the window then shows each frame for its delay.
void ShowRecipe(HWND zoomWindow, const compose::Recipe& recipe, compose::CaptionStyle captionStyle);

void CloseZoomWindow(HWND zoomWindow);

}  // namespace zoom
