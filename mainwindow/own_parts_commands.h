// The user's own parts in the main window: read from their folder once at start, listed after the
// built-in items of the three lists as "自制：<name>" (the lists stay as they are while there are
// none), and "部件…" (Ctrl+P), the tool window that shows every part as a picture, chooses one and
// adds, renames and removes own parts.
#pragma once

#include <windows.h>

#include "compose/parts/part_catalogue.h"
#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow {

// Posted by the window's creation, so that the folder is read once the window shows.
inline constexpr UINT kLoadOwnPartsMessage = WM_APP + 0x5C2;

// Reads the own-parts folder, lists its parts, starts making the 部件 window's pictures of every
// part on a thread of their own and tells once what was skipped.
void LoadOwnPartsAtStart(forms::Form& form);

// Lists the own parts anew after the built-in items of each list, each list keeping the part it
// had selected where it is still listed, else its first item. When a part the preview shows has
// gone, its list falls back to its first item and the preview is made again. The tooltip, the
// album window and the tool windows follow.
void ListOwnParts(forms::Form& form);

// The part number of a list's selection: its index for a built-in item, the own part it lists
// after them; −1 for none.
int ListedPart(forms::Form& form, compose::Layer layer);

// Opens the 部件 window, or brings the open one to the front.
void OpenPartsTool(forms::Form& form, EmoticonState& state);

// An open 部件 window marks the parts the preview shows now.
void ShowPartsInTool(const EmoticonState& state);

}  // namespace mainwindow
