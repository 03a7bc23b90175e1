// "部件": the tool window, owned by the main window, that shows every part of the three lists as a
// picture, in three groups (眼睛, 手势, 脸型) of tabs: the built-in parts in list order, then the
// user's own. A click or Enter on a picture chooses that part in the main window; the user's own
// parts are added (添加图片…, or files dropped on the window), renamed and removed here, and the
// template for drawing new ones is saved from here.
#pragma once

#include <windows.h>

#include <string>

#include "compose/parts/part_catalogue.h"
#include "partswindow/part_thumbnails.h"

namespace partswindow {

inline constexpr char kPartsClass[] = "VorlinPartsWindow";
inline constexpr char kPartsTitle[] = "部件";

// Control identifiers of the parts window.
enum PartsControl : int {
    kGroupTabs = 1301,   // 眼睛 / 手势 / 脸型
    kPartGrid,           // the pictures of the group showing
    kStatusLine,         // the part under the keyboard's cursor, or what was just done
    kRenameBox,          // the new name while renaming (hidden otherwise)
    kAddButton,          // "添加图片…"
    kRenameButton,       // "重命名"
    kRemoveButton,       // "删除"
    kTemplateButton,     // "模板…"
    kKeepBackgroundBox,  // "保留背景": what adding does with a flat border colour
};

// The part each of the main window's layers shows now, by part number (compose/parts/own_parts.h);
// −1 while it has shown none.
struct CurrentParts {
    int eyes = -1;
    int gesture = -1;
    int face = -1;
    int Of(compose::Layer layer) const;
};

// The main window's side: chooses a part in its list and previews, as a choice in the list and a
// click on "预览" do.
using ChoosePart = void (*)(HWND mainWindow, compose::Layer layer, int number);
// The user's own parts changed here (added, renamed, removed): the main window lists them anew.
using OwnPartsChanged = void (*)(HWND mainWindow);

struct PartsWindowSetup {
    HWND mainWindow = nullptr;
    ChoosePart choose = nullptr;
    OwnPartsChanged changed = nullptr;
    Thumbnails* thumbnails = nullptr;  // the main window's, which outlive this window
    std::string folder;                // the own-parts folder; empty when there is none
    CurrentParts current;
};

bool IsPartsWindow(HWND window);

// Opens the parts window beside the main window, the focus on the eyes' pictures at the current
// part, or brings the open one (given as `open`) to the front. Returns the window; nullptr when it
// could not be made.
HWND OpenPartsWindow(HWND open, const PartsWindowSetup& setup);

// The main window previewed other parts: they are marked.
void ShowCurrentParts(HWND partsWindow, const CurrentParts& current);

// The parts listed anew (after own parts changed): pictures, marks and the buttons follow.
void ShowPartsAnew(HWND partsWindow);

// The parts window's keys, ahead of the message loop: the pictures' arrows, Enter and Tab, Enter
// and Esc in the name being edited, the dialog keys elsewhere. False for messages of other windows.
bool FilterPartsWindowInput(MSG& message);

}  // namespace partswindow
