/*
 * Lays out the parts window's controls from top to bottom, starting from the grid's size: the
 * tabs, the grid, the status line with the hidden rename box over it, then the row of buttons.
 * PartsClientSize and CreatePartsControls work from the same offsets, so the client area fits the
 * controls exactly.
 */
#include "partswindow/parts_window_layout.h"

#include <commctrl.h>

#include "compose/ownparts/own_part_index.h"
#include "forms/tool_window.h"
#include "partswindow/part_grid.h"
#include "partswindow/part_groups.h"
#include "partswindow/parts_window.h"

namespace partswindow {
namespace {

constexpr int kMargin = 8;
constexpr int kTabsHeight = 24;
constexpr int kGridTop = kMargin + kTabsHeight;
constexpr int kStatusHeight = 20;
constexpr int kButtonHeight = 26;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// Leaves 6 px between the grid and the status line, and again before the buttons.
int StatusTop() { return kGridTop + GridWindowSize().cy + 6; }
int ButtonTop() { return StatusTop() + kStatusHeight + 6; }

void NameGroups(HWND tabs) {
    for (int group = 0; group < kGroupCount; ++group) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(compose::LayerWord(kGroupLayers[group]));
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(group), reinterpret_cast<LPARAM>(&item));
    }
}

}  // namespace

SIZE PartsClientSize() {
    // The width is the grid with a margin on each side; the height runs down to the buttons'
    // bottom plus a margin.
    return {kMargin + GridWindowSize().cx + kMargin, ButtonTop() + kButtonHeight + kMargin};
}

void CreatePartsControls(HWND partsWindow) {
    RegisterGridClass();
    const SIZE grid = GridWindowSize();
    const int width = grid.cx;
    const int statusTop = StatusTop();
    const int buttonTop = ButtonTop();
    // The buttons are 92 or 68 px wide with 6-px gaps, so they start at x 8, 106, 180 and 254, and
    // the check box is aligned to the grid's right edge. The rename box lacks WS_VISIBLE and sits
    // 1 px above the status line, 2 px taller, covering it when shown. WS_GROUP on the add button
    // starts a new dialog group.
    const forms::ControlPlace places[] = {
        {kGroupTabs, WC_TABCONTROLA, "", kChild | WS_CLIPSIBLINGS | TCS_TABS | TCS_FOCUSNEVER, 0, kMargin, kMargin,
         width, kTabsHeight + 2},
        {kPartGrid, kGridClass, "", kChild | WS_TABSTOP | WS_VSCROLL, WS_EX_CLIENTEDGE, kMargin, kGridTop, width,
         grid.cy},
        {kStatusLine, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE, 0, kMargin,
         statusTop, width, kStatusHeight},
        {kRenameBox, "EDIT", "", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kMargin, statusTop - 1, 200,
         kStatusHeight + 2},
        {kAddButton, "BUTTON", "添加图片…", kButton | WS_GROUP, 0, kMargin, buttonTop, 92, kButtonHeight},
        {kRenameButton, "BUTTON", "重命名", kButton, 0, kMargin + 98, buttonTop, 68, kButtonHeight},
        {kRemoveButton, "BUTTON", "删除", kButton, 0, kMargin + 172, buttonTop, 68, kButtonHeight},
        {kTemplateButton, "BUTTON", "模板…", kButton, 0, kMargin + 246, buttonTop, 68, kButtonHeight},
        {kKeepBackgroundBox, "BUTTON", "保留背景", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, kMargin + width - 84,
         buttonTop + 4, 84, 18},
    };
    forms::CreateControls(partsWindow, places);
    // Tabs are inserted in group order, so a tab's index equals its group's index, which ShowGroup
    // and OnNotify rely on.
    NameGroups(GetDlgItem(partsWindow, kGroupTabs));
    // The rename box takes no more than a name holds.
    SendDlgItemMessageA(partsWindow, kRenameBox, EM_LIMITTEXT, 64, 0);
}

}  // namespace partswindow
