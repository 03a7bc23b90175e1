// The context menu of the preview: the commands of the current emoticon, greyed while there is
// none, with the output size and the motion as radio items and the white outline as a check item.
#pragma once

#include <windows.h>

#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow {

// A new popup menu for this state; the caller destroys it (DestroyMenu also frees the submenus).
HMENU BuildContextMenu(const EmoticonState& state);

// WM_CONTEXTMENU of the main window: shows the menu when the point (screen coordinates) lies in
// the preview group 分组框3, or at the preview for the keyboard (lParam −1), and runs the command
// chosen. False when the point is elsewhere, for the window's default handling.
bool OnContextMenu(forms::Form& form, LPARAM lParam);

}  // namespace mainwindow
