// The commands of the current emoticon, whichever way they come: context menu, keys or a posted
// WM_COMMAND.
#pragma once

#include "forms/form.h"

namespace mainwindow {

// Runs a command of menu/command_ids.h; false for any other identifier. A command that needs the
// current emoticon beeps when there is none yet, and every command beeps instead of running while
// a dialog or notice holds the main window (disabled) or a drag is under way.
bool RunCommand(forms::Form& form, int command);

// Whether the command acts on the current emoticon (and is greyed and refused without one).
bool NeedsCurrentEmoticon(int command);

// Opens the zoom window unless it is open already (the double click on the preview).
void OpenZoom(forms::Form& form);

}  // namespace mainwindow
