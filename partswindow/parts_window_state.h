// What an open parts window holds: where choices and changes go, the parts of each group with the
// keyboard's cursor and scroll place, the current parts, and the files dropped on it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "partswindow/part_groups.h"
#include "partswindow/parts_window.h"
#include "transfer/com_ref.h"

namespace partswindow {

struct GroupView {
    compose::Layer layer = compose::Layer::Eyes;
    std::vector<int> parts;  // part numbers, in list order
    int cursor = 0;          // the keyboard's cell
    int topRow = 0;          // the first row in sight
};

struct PartsWindowState {
    HWND mainWindow = nullptr;
    ChoosePart choose = nullptr;
    OwnPartsChanged changed = nullptr;
    Thumbnails* thumbnails = nullptr;
    std::string folder;
    CurrentParts current;
    GroupView groups[kGroupCount];
    int shownGroup = 0;
    std::vector<std::string> droppedFiles;  // taken at the drop, added once the drag has ended
    transfer::ComRef<IDropTarget> dropTarget;
    bool renaming = false;  // the rename box is showing
    int renamedPart = -1;   // the part being renamed, of the group showing
    BYTE pendingLeadByte = 0;
    HWND lastFocus = nullptr;  // the control that had the keyboard when the window was left  // the first half of a double-byte character typed into the rename box
};

// Owned by the parts window through a property; freed with it.
PartsWindowState* PartsWindowStateOf(HWND partsWindow);

// The group showing and the part under its cursor (−1 when the group is empty).
GroupView& ShownGroup(PartsWindowState& state);
int CursorPart(const PartsWindowState& state);

// The status line: what was just done, or (empty) the part under the cursor.
void ShowStatus(HWND partsWindow, const std::string& news = std::string());

// Rename and remove act on own parts only: their buttons follow the cursor.
void EnableOwnPartButtons(HWND partsWindow);

// Lists the parts of every group anew from the engine, keeping each cursor on its part where it
// is still listed, else at the place it was; then the grid, the buttons and the status line.
void ListPartsAnew(HWND partsWindow);

// Puts the cursor of the group showing on the part (when listed) and brings it into sight.
void MoveCursorToPart(HWND partsWindow, int number);

// Messages the window posts to itself.
inline constexpr UINT kAddDroppedMessage = WM_APP + 40;  // the dropped files, once the drag has ended

}  // namespace partswindow
