// Transparent painting: a control copies what lies beneath it, composes its image over that copy
// off screen with GDI+, and copies the result back in one transfer.
#pragma once

#include <windows.h>

#include "pngcontrol/gdiplus.h"

namespace pngcontrol {

// The procedure installed on picture controls.
LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces the control's background cache with a copy of its whole window area from the device context.
void CaptureBackground(HWND control, HDC dc);

// Composes the cache and the control's back image (or its state image) off screen and copies the
// result to the device context, or to the control's window device context when dc is nullptr.
// Does nothing at all when the control has no background cache.
void PaintBackImage(HWND control, HDC dc);
void PaintStateImage(HWND control, HDC dc);

// The image for the control's Kelvo_DrawState, falling back on the normal image.
gdiplus::GpImage* PickStateImage(HWND control);

struct DrawnSize {
    int width;
    int height;
};

// Shrinks an image to fit inside a box keeping its proportions; never enlarges. Truncates.
DrawnSize FitInside(int imageWidth, int imageHeight, int boxWidth, int boxHeight);

struct Destination {
    gdiplus::REAL x, y, width, height;
};

// Where an image of the given size is drawn in a control of the given size for a placement mode:
// 1 stretches, 2 fits and centres, anything else draws at the image's own size at the top left.
Destination PlaceImage(int mode, gdiplus::REAL imageWidth, gdiplus::REAL imageHeight, int boxWidth, int boxHeight);

// Invalidates (and erases) what lies beneath the control in its parent, then the control, so that
// its next paint captures a fresh background. Without a parent only the control is invalidated.
void RefreshArea(HWND control);

}  // namespace pngcontrol
