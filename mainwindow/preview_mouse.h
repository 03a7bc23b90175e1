// The left button on the preview, followed message by message (the loop never waits for the
// mouse): a press and a move beyond the system drag distance drags the current emoticon out at
// the output size, named by its recipe code and caption; two presses within the double-click time and
// distance open the zoom window; a click without moving does nothing new.
#pragma once

#include <windows.h>

namespace mainwindow {

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP of any window of the main window; the message
// goes on to its window afterwards.
void FollowPreviewMouse(HWND mainWindow, const MSG& message);

// Whether a move from `from` to `to` leaves the rectangle, centred on `from`, that the system
// metrics give (the rule DragDetect applies).
bool BeyondDistance(POINT from, POINT to, int width, int height);

}  // namespace mainwindow
