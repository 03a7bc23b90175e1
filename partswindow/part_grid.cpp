/*
 * Draws and drives the grid child of the parts window. Its data lives in the PartsWindowState
 * reached through the parent window; the shown GroupView holds the part numbers, the cursor index
 * and topRow, the first row in sight. Painting goes through a memory bitmap. A cell whose
 * thumbnail is not yet made is painted bare, and a one-shot timer paints again. Each part has a
 * tooltip whose id is its index, and its rectangle follows the scroll; RefreshGrid must run after
 * the group or its parts change, so that topRow, scroll range and tips follow.
 */
#include "partswindow/part_grid.h"

#include <commctrl.h>

#include <algorithm>

#include "core/gdi_handles.h"
#include "forms/tool_window.h"
#include "forms/window_class.h"
#include "partswindow/parts_window_state.h"

namespace partswindow {
namespace {

// The tooltip window's handle is kept on the grid under this property, so every function can find
// it from the grid alone.
constexpr char kTipsProperty[] = "Vorlin_PartGridTips";
constexpr int kMarkWidth = 3;

PartsWindowState* StateOfGrid(HWND grid) { return PartsWindowStateOf(GetParent(grid)); }

HWND TipsOf(HWND grid) { return static_cast<HWND>(GetPropA(grid, kTipsProperty)); }

// Rounds up: 17 parts in 8 columns take 3 rows, and no part takes none.
int RowCount(const GroupView& group) {
    return (static_cast<int>(group.parts.size()) + kGridColumns - 1) / kGridColumns;
}

// With 10 rows and 4 in sight the last top row is 6; with 3 rows it is 0, as everything fits.
int LastTopRow(const GroupView& group) { return std::max(0, RowCount(group) - kGridRowsInSight); }

// Relative to the scroll: with topRow 1, index 9 sits one cell right at top 0, and cells above
// topRow get a negative top.
RECT CellRectIn(const GroupView& group, int index) {
    const int left = (index % kGridColumns) * kCellSize;
    const int top = (index / kGridColumns - group.topRow) * kCellSize;
    return {left, top, left + kCellSize, top + kCellSize};
}

// Negative coordinates are refused first, since integer division would put -5 in row 0; a point
// past the last part, even in its row, gives -1.
int CellAt(const GroupView& group, POINT client) {
    if (client.x < 0 || client.y < 0 || client.x >= kGridColumns * kCellSize) return -1;
    const int index = (client.y / kCellSize + group.topRow) * kGridColumns + client.x / kCellSize;
    return index < static_cast<int>(group.parts.size()) ? index : -1;
}

// nMax is the last row and nPage the rows in sight, so the thumb can reach exactly LastTopRow;
// SIF_DISABLENOSCROLL keeps the bar shown, but disabled, when every row fits.
void SetScrollRange(HWND grid, const GroupView& group) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(0, RowCount(group) - 1);
    info.nPage = kGridRowsInSight;
    info.nPos = group.topRow;
    SetScrollInfo(grid, SB_VERT, &info, TRUE);
}

void AddTip(HWND tips, HWND grid, UINT_PTR id, const RECT& rect, const std::string& text) {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the grid's own mouse messages, so GridProc need not pass
    // them on.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = grid;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Deletes the first tool again and again until none is left; a failed enumeration breaks out, so
// the loop cannot spin for ever.
void RemoveTips(HWND tips, HWND grid) {
    while (SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        if (!SendMessageA(tips, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool))) break;
        tool.hwnd = grid;
        SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// One tip per cell of the group: its rectangle moves as the grid scrolls.
void ListTips(HWND grid, const GroupView& group) {
    HWND tips = TipsOf(grid);
    if (tips == nullptr) return;
    RemoveTips(tips, grid);
    // Each tool's id is the part's index, which MoveTips relies on to move the same tools.
    for (std::size_t index = 0; index < group.parts.size(); ++index) {
        const int at = static_cast<int>(index);
        AddTip(tips, grid, index, CellRectIn(group, at), PartTip(group.layer, group.parts[index]));
    }
}

void MoveTips(HWND grid, const GroupView& group) {
    HWND tips = TipsOf(grid);
    if (tips == nullptr) return;
    // A tip being shown is hidden, so it does not stay at the cell's old place.
    SendMessageA(tips, TTM_POP, 0, 0);
    for (std::size_t index = 0; index < group.parts.size(); ++index) {
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = grid;
        tool.uId = index;
        tool.rect = CellRectIn(group, static_cast<int>(index));
        SendMessageA(tips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

HWND CreateTips(HWND grid) {
    // A popup owned by the parts window and kept on top; TTS_ALWAYSTIP shows tips even when the
    // window is inactive, and TTS_NOPREFIX shows an ampersand in a name as it is.
    HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(grid), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (tips != nullptr) SetPropA(grid, kTipsProperty, tips);
    return tips;
}

// Clamped to 0 through LastTopRow; an unchanged top row costs no repaint and no tip movement.
void ScrollTo(HWND grid, GroupView& group, int topRow) {
    topRow = std::max(0, std::min(topRow, LastTopRow(group)));
    if (topRow == group.topRow) return;
    group.topRow = topRow;
    SetScrollPos(grid, SB_VERT, topRow, TRUE);
    MoveTips(grid, group);
    InvalidateRect(grid, nullptr, FALSE);
}

void DrawMark(HDC dc, const RECT& cell) {
    RECT frame = cell;
    // With a margin of 4 and a mark of 3, the frame starts 1 pixel inside the cell, and its three
    // rings end at the picture's edge without covering it.
    InflateRect(&frame, -(kCellMargin - kMarkWidth), -(kCellMargin - kMarkWidth));
    HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    for (int ring = 0; ring < kMarkWidth; ++ring) {
        FrameRect(dc, &frame, highlight);
        InflateRect(&frame, -1, -1);
    }
}

// While the pictures are made ahead, a cell whose picture is not ready shows the bare board and the
// grid looks again a moment later: the window opens at once instead of making them itself.
constexpr UINT_PTR kPicturesPendingTimer = 1;
// Milliseconds until the grid looks again at cells painted bare.
constexpr UINT kPicturesPendingDelay = 40;

// Whether some cell was painted bare because its picture is still being made.
bool PaintCells(HWND grid, HDC dc, const RECT& client, PartsWindowState& state) {
    bool pending = false;
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    GroupView& group = ShownGroup(state);
    const int current = state.current.Of(group.layer);
    // Painting starts at the first cell of the top row: topRow 2 with 8 columns starts at index
    // 16.
    const int first = group.topRow * kGridColumns;
    // The rows in sight and one more are painted, but never past the last part: with topRow 2,
    // indices 16 up to 55 at most.
    const int end = std::min(static_cast<int>(group.parts.size()), first + (kGridRowsInSight + 1) * kGridColumns);
    for (int index = first; index < end; ++index) {
        const RECT cell = CellRectIn(group, index);
        const int number = group.parts[static_cast<std::size_t>(index)];
        if (state.thumbnails != nullptr) {
            // A cell waits only while not every picture has been made ahead and this one has none
            // yet.
            const bool waiting = !state.thumbnails->MadeAhead() && !state.thumbnails->Has(group.layer, number);
            pending = pending || waiting;
            const Thumbnail& picture =
                waiting ? state.thumbnails->Bare() : state.thumbnails->Of(group.layer, number);
            forms::PaintPixels(dc, cell.left + kCellMargin, cell.top + kCellMargin, kThumbnailSize, kThumbnailSize,
                               picture.data());
        }
        if (number == current) DrawMark(dc, cell);
        // The focus rectangle shows only while the grid has the focus, and it is drawn over any
        // mark.
        if (index == group.cursor && GetFocus() == grid) {
            RECT focus = cell;
            InflateRect(&focus, -1, -1);
            DrawFocusRect(dc, &focus);
        }
    }
    return pending;
}

void OnPicturesPending(HWND grid) {
    // The timer fires once: the repaint arms it again if any cell is still bare.
    KillTimer(grid, kPicturesPendingTimer);
    InvalidateRect(grid, nullptr, FALSE);
}

// Painted in memory first: the pictures never flicker over the white.
void OnPaint(HWND grid) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(grid, &paint);
    PartsWindowState* state = StateOfGrid(grid);
    RECT client = {};
    GetClientRect(grid, &client);
    // If the memory DC or bitmap cannot be made, nothing is painted, but EndPaint still runs so
    // the window does not ask to be painted again at once.
    vorlin::OwnedMemoryDC memory(CreateCompatibleDC(dc));
    vorlin::OwnedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    if (state != nullptr && memory && bitmap) {
        const HGDIOBJ old = SelectObject(memory.Get(), bitmap.Get());
        // SetTimer with the same id replaces a timer already running, so only one is ever pending.
        if (PaintCells(grid, memory.Get(), client, *state)) SetTimer(grid, kPicturesPendingTimer, kPicturesPendingDelay, nullptr);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        // The old bitmap is selected back before the owned DC and bitmap are released at the end
        // of the scope.
        SelectObject(memory.Get(), old);
    }
    EndPaint(grid, &paint);
}

void InvalidateCell(HWND grid, const GroupView& group, int index) {
    const RECT cell = CellRectIn(group, index);
    InvalidateRect(grid, &cell, FALSE);
}

void MoveCursor(HWND grid, PartsWindowState& state, int to) {
    GroupView& group = ShownGroup(state);
    if (group.parts.empty()) return;
    // Clamped into the part list: from cursor 5, Up gives -3 and lands on 0. An empty group has no
    // cursor to move.
    to = std::max(0, std::min(to, static_cast<int>(group.parts.size()) - 1));
    // The old and new cells are both painted again, so the focus rectangle moves without
    // repainting the grid.
    InvalidateCell(grid, group, group.cursor);
    group.cursor = to;
    InvalidateCell(grid, group, to);
    ScrollCursorIntoSight(grid);
    HWND window = GetParent(grid);
    EnableOwnPartButtons(window);
    ShowStatus(window);
}

void ChooseCursorPart(PartsWindowState& state) {
    const int number = CursorPart(state);
    // Nothing happens when the cursor is on no part or no chooser was given.
    if (number < 0 || state.choose == nullptr) return;
    state.choose(state.mainWindow, ShownGroup(state).layer, number);
}

// Tab: the next group, and from the last one on to the buttons; Shift+Tab the other way.
void OnTab(HWND grid, PartsWindowState& state, bool back) {
    const int next = state.shownGroup + (back ? -1 : 1);
    HWND window = GetParent(grid);
    if (next < 0 || next >= kGroupCount) {
        SetFocus(GetNextDlgTabItem(window, grid, back ? TRUE : FALSE));
        return;
    }
    // TabCtrl_SetCurSel does not notify the parent, so the selection change is sent by hand for
    // the window to show the new group.
    TabCtrl_SetCurSel(GetDlgItem(window, kGroupTabs), next);
    NMHDR changed = {GetDlgItem(window, kGroupTabs), static_cast<UINT_PTR>(kGroupTabs), TCN_SELCHANGE};
    SendMessageA(window, WM_NOTIFY, kGroupTabs, reinterpret_cast<LPARAM>(&changed));
}

void OnKeyDown(HWND grid, WPARAM key) {
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    const int cursor = ShownGroup(*state).cursor;
    // A page is the cells in sight, 4 rows of 8: 32 parts.
    const int page = kGridRowsInSight * kGridColumns;
    switch (key) {
    case VK_LEFT: MoveCursor(grid, *state, cursor - 1); break;
    case VK_RIGHT: MoveCursor(grid, *state, cursor + 1); break;
    case VK_UP: MoveCursor(grid, *state, cursor - kGridColumns); break;
    case VK_DOWN: MoveCursor(grid, *state, cursor + kGridColumns); break;
    case VK_PRIOR: MoveCursor(grid, *state, cursor - page); break;
    case VK_NEXT: MoveCursor(grid, *state, cursor + page); break;
    case VK_HOME: MoveCursor(grid, *state, 0); break;
    case VK_END: MoveCursor(grid, *state, static_cast<int>(ShownGroup(*state).parts.size()) - 1); break;
    case VK_RETURN: ChooseCursorPart(*state); break;
    case VK_TAB: OnTab(grid, *state, GetKeyState(VK_SHIFT) < 0); break;
    default: break;
    }
}

void OnLeftButton(HWND grid, LPARAM lParam) {
    SetFocus(grid);
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    // The coordinates go through short, so points left of or above the grid stay negative and
    // CellAt refuses them.
    const int index = CellAt(ShownGroup(*state), {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    if (index < 0) return;
    MoveCursor(grid, *state, index);
    ChooseCursorPart(*state);
}

void OnScroll(HWND grid, WORD request) {
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    GroupView& group = ShownGroup(*state);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // The thumb's position comes from the 32-bit track position rather than the message's 16-bit
    // field.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(grid, SB_VERT, &info);
    int top = group.topRow;
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= kGridRowsInSight; break;
    case SB_PAGEDOWN: top += kGridRowsInSight; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = LastTopRow(group); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    // Other requests, SB_ENDSCROLL among them, change nothing.
    default: return;
    }
    ScrollTo(grid, group, top);
}

void OnWheel(HWND grid, WPARAM wParam) {
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    // One notch of 120 scrolls one row, upward for a positive delta; a delta under 120 gives zero
    // notches and does not scroll.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    GroupView& group = ShownGroup(*state);
    ScrollTo(grid, group, group.topRow - notches);
}

UINT DialogCode(const MSG* message) {
    // Arrows and Tab go to the grid rather than to dialog navigation; Enter is taken only as a key
    // press, so the dialog's default button is not pressed.
    UINT code = DLGC_WANTARROWS | DLGC_WANTTAB;
    if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
}

void OnFocusChange(HWND grid) {
    PartsWindowState* state = StateOfGrid(grid);
    // Gaining or losing focus changes only the focus rectangle, so only the cursor's cell is
    // painted again.
    if (state != nullptr) InvalidateCell(grid, ShownGroup(*state), ShownGroup(*state).cursor);
}

LRESULT CALLBACK GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateTips(grid); return 0;
    case WM_PAINT: OnPaint(grid); return 0;
    case WM_TIMER: OnPicturesPending(grid); return 0;
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN: OnKeyDown(grid, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLeftButton(grid, lParam); return 0;
    case WM_VSCROLL: OnScroll(grid, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnWheel(grid, wParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChange(grid); return 0;
    // Only the property is removed here; the message still goes on to DefWindowProcA.
    case WM_DESTROY: RemovePropA(grid, kTipsProperty); break;
    default: break;
    }
    return DefWindowProcA(grid, message, wParam, lParam);
}

}  // namespace

void RegisterGridClass() { forms::RegisterWindowClassOnce(kGridClass, GridProc, nullptr); }

SIZE GridWindowSize() {
    RECT outer = {0, 0, kGridColumns * kCellSize, kGridRowsInSight * kCellSize};
    // The client size is the columns and rows in sight; the edge is added for WS_EX_CLIENTEDGE.
    AdjustWindowRectEx(&outer, WS_CHILD | WS_VSCROLL, FALSE, WS_EX_CLIENTEDGE);
    // AdjustWindowRectEx leaves the scroll bar out.
    return {outer.right - outer.left + GetSystemMetrics(SM_CXVSCROLL), outer.bottom - outer.top};
}

void RefreshGrid(HWND grid) {
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    GroupView& group = ShownGroup(*state);
    // The part list may have shrunk, so topRow is clamped again before the scroll bar is set from
    // it.
    group.topRow = std::max(0, std::min(group.topRow, LastTopRow(group)));
    SetScrollRange(grid, group);
    ListTips(grid, group);
    ScrollCursorIntoSight(grid);
    InvalidateRect(grid, nullptr, FALSE);
}

// With 8 columns and 4 rows in sight, cursor 37 is row 4; from topRow 0 the grid scrolls to 1,
// making row 4 the last one in sight.
void ScrollCursorIntoSight(HWND grid) {
    PartsWindowState* state = StateOfGrid(grid);
    if (state == nullptr) return;
    GroupView& group = ShownGroup(*state);
    const int row = group.cursor / kGridColumns;
    if (row < group.topRow) ScrollTo(grid, group, row);
    if (row >= group.topRow + kGridRowsInSight) ScrollTo(grid, group, row - kGridRowsInSight + 1);
}

RECT CellRect(HWND grid, int index) {
    PartsWindowState* state = StateOfGrid(grid);
    // Without a window state, the rectangle is empty.
    return state != nullptr ? CellRectIn(ShownGroup(*state), index) : RECT{};
}

}  // namespace partswindow
