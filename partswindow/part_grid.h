// The pictures of the group showing in the parts window: a grid of cells that scrolls by rows, the
// current part framed in the highlight colour, the keyboard's cursor shown by the focus rectangle,
// each picture's name and code shown when the mouse rests on it. A click or Enter chooses, the
// arrows, Home, End, Page Up and Page Down move the cursor, Tab goes on to the next group (from the
// last one on to the buttons) and Shift+Tab back.
#pragma once

#include <windows.h>

#include "partswindow/part_thumbnails.h"

namespace partswindow {

inline constexpr char kGridClass[] = "VorlinPartGrid";
inline constexpr int kCellMargin = 4;
inline constexpr int kCellSize = kThumbnailSize + 2 * kCellMargin;
inline constexpr int kGridColumns = 8;
inline constexpr int kGridRowsInSight = 4;

void RegisterGridClass();

// The grid's outer size for its columns and rows in sight, with its edge and scroll bar.
SIZE GridWindowSize();

// The group showing or its parts changed: scroll range, tips and pictures follow.
void RefreshGrid(HWND grid);

// Scrolls the cursor's row into sight.
void ScrollCursorIntoSight(HWND grid);

// The cell's rectangle in the grid's client area, where it is now scrolled to.
RECT CellRect(HWND grid, int index);

}  // namespace partswindow
