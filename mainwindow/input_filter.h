// The main window's keys and the mouse on its preview, taken from the message loop before the
// focused control sees them (the app registers FilterMainWindowInput with the form runtime).
// Modal loops of dialogs, notices and menus do not run it, so none of this acts while one is open.
#pragma once

#include <windows.h>

namespace mainwindow {

// Ctrl+C, Ctrl+E, F2, F5 and Ctrl+V run their commands wherever the focus is in the main window
// (or its zoom window), except inside an open drop-down list, which keeps its keys; Shift+F10 and
// the menu key open the context menu at the preview. A press on the preview and a move beyond the
// system drag distance drags the current emoticon out; a double click opens the zoom window.
// True when the message has been used up.
bool FilterMainWindowInput(MSG& message);

}  // namespace mainwindow
