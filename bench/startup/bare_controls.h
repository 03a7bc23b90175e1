// The main window's 27 controls made in plain Win32 with the system's own classes: the floor that
// shows what the controls cost on their own, without the form runtime, the image controls or
// anything the program adds.
#pragma once

#include <windows.h>

// Adds the controls to `window` (271 x 240, the main window's size) and starts its two timers.
void AddBareControls(HWND window);
