/*
 * Builds the main window's controls from a fixed table, using only the system's own window
 * classes, as a floor for start-up timing. Each row gives a kind, which ClassOf turns into a class
 * name and styles, a parent given as the index of an earlier row, a rectangle in the parent's
 * client coordinates, visibility and text. AddBareControls walks the rows in order and keeps each
 * handle it makes, so that later rows can be placed inside it. It sets the stock GUI font on every
 * control and fills drop-down lists through FillList. Common controls are initialised before the
 * loop because the progress bar's class depends on it.
 */
#include "bench/startup/bare_controls.h"

#include <commctrl.h>

#include <cstdio>

namespace {

enum class Kind { Label, Edit, Button, Group, Progress, Picture, List };

struct BareControl {
    Kind kind;
    // Must be the index of an earlier row, because the parent's handle is looked up in the handles
    // already made.
    int parent;  // index of the group box it lies in, -1 for the window itself
    int left, top, width, height;
    bool shown;
    const char* text;
    // Count of entries FillList adds; for example 23 gives entries 01 to 23.
    int items;  // drop-down lists only
};

// The main window's controls at their places and sizes, parents before children. The two timers
// and the file dialog, which have no window of their own here, follow in AddBareControls.
constexpr BareControl kControls[] = {
    {Kind::Group, -1, 8, 8, 144, 160, true, "功能", 0},                 // 0
    {Kind::Group, -1, 160, 8, 100, 100, true, "预览", 0},               // 1
    {Kind::Group, -1, 8, 168, 256, 40, true, "制作进度", 0},            // 2
    {Kind::Label, -1, 248, 208, 24, 24, false, "标签", 0},
    {Kind::Edit, -1, 24, 312, 224, 24, true, "", 0},
    {Kind::Button, 0, 72, 120, 60, 32, true, "另存为", 0},
    {Kind::Label, -1, 160, 148, 56, 16, true, "动态指令：", 0},
    {Kind::Label, -1, 8, 248, 256, 24, true, "标签", 0},
    {Kind::Label, -1, 220, 148, 36, 16, true, "999999", 0},
    {Kind::Label, -1, 160, 128, 84, 16, true, "版本： Ver1.7", 0},
    {Kind::Label, -1, 160, 112, 100, 16, true, "官网：vl.example", 0},
    {Kind::Label, 2, 202, 16, 52, 16, true, "未制作", 0},
    {Kind::Progress, 2, 8, 15, 192, 20, true, nullptr, 0},
    {Kind::Picture, 1, 35, 35, 25, 25, true, nullptr, 0},
    {Kind::Picture, 1, 35, 35, 30, 30, true, nullptr, 0},
    {Kind::Picture, 1, 35, 35, 30, 30, true, nullptr, 0},
    {Kind::Picture, 1, 35, 35, 30, 30, true, nullptr, 0},
    {Kind::Button, 0, 8, 120, 60, 32, true, "预览", 0},
    {Kind::List, 0, 40, 88, 96, 160, true, nullptr, 23},
    {Kind::List, 0, 40, 56, 96, 160, true, nullptr, 11},
    {Kind::List, 0, 40, 24, 96, 160, true, nullptr, 30},
    {Kind::Label, 0, 8, 88, 32, 24, true, "脸型", 0},
    {Kind::Label, 0, 8, 56, 24, 24, true, "手势", 0},
    {Kind::Label, 0, 8, 24, 32, 24, true, "眼睛", 0},
};
// Sizes the handle array in AddBareControls, so rows can be added to the table without other
// changes.
constexpr int kControlCount = sizeof(kControls) / sizeof(kControls[0]);

struct ClassAndStyle {
    const char* className;
    DWORD style;
    DWORD exStyle;
};

// Maps each kind to the class name, style and extended style passed to CreateWindowExA; labels and
// pictures both use STATIC and differ only in style.
ClassAndStyle ClassOf(Kind kind) {
    switch (kind) {
    case Kind::Label: return {"STATIC", SS_LEFT, 0};
    case Kind::Edit: return {"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::Group: return {"BUTTON", BS_GROUPBOX, 0};
    case Kind::Progress: return {PROGRESS_CLASSA, PBS_SMOOTH, WS_EX_CLIENTEDGE};
    case Kind::Picture: return {"STATIC", SS_WHITERECT, 0};
    case Kind::List: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    }
    // Reached only for a value outside the enumeration, and then it makes a plain label.
    return {"STATIC", 0, 0};
}

void FillList(HWND list, int items) {
    for (int item = 1; item <= items; ++item) {
        char text[16];
        // The %02d pads to two digits, so item 3 reads 样式 03.
        std::snprintf(text, sizeof text, "样式 %02d", item);
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // Selects the first entry, so every list shows text in its closed box rather than an empty
    // field.
    SendMessageA(list, CB_SETCURSEL, 0, 0);
}

}  // namespace

void AddBareControls(HWND window) {
    // The progress bar is a common control.
    INITCOMMONCONTROLSEX common = {sizeof(common), ICC_PROGRESS_CLASS};
    // Without this the progress class may be unregistered, and creating row 12 would fail.
    InitCommonControlsEx(&common);
    // A stock object, so it is never deleted.
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Filled in row order, so a row's parent handle already exists when that row is created.
    HWND made[kControlCount] = {};
    for (int index = 0; index < kControlCount; ++index) {
        const BareControl& control = kControls[index];
        const ClassAndStyle kind = ClassOf(control.kind);
        // Children of group boxes take the group box as their parent, so their left and top are
        // measured from the group box, not from the window.
        HWND parent = control.parent < 0 ? window : made[control.parent];
        const DWORD shown = control.shown ? WS_VISIBLE : 0;
        // Each control's identifier is 100 plus its row, so the 预览 button in row 17 gets 117.
        made[index] = CreateWindowExA(kind.exStyle, kind.className, control.text ? control.text : "",
                                      WS_CHILD | WS_CLIPSIBLINGS | shown | kind.style, control.left, control.top,
                                      control.width, control.height, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + index)),
                                      GetModuleHandleA(nullptr), nullptr);
        // FALSE asks for no redraw, because the control is painted later when the window is shown.
        SendMessageA(made[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.kind == Kind::List) FillList(made[index], control.items);
    }
    // Of the two timers only one runs at start (the other waits for a preview); the file dialog is
    // nothing until it is used.
    SetTimer(window, 1, 10000, nullptr);
}
