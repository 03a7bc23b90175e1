/*
 * Builds the preview's context menu from the kMenuLines table, where 0 marks a separator and
 * negative values mark submenus. TrackPopupMenu returns the chosen identifier instead of posting
 * it, and the identifier is handed to RunCommand, so menu picks go through the same refusals as
 * keys. Items are greyed by NeedsCurrentEmoticon, and radio checks follow the state's size and
 * motion. OwnedMenu destroys the whole tree once the menu closes.
 */
#include "mainwindow/context_menu.h"

#include <string>

#include "compose/emoticon/motion.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/commands.h"
#include "zoom/zoom_window.h"

namespace mainwindow {
namespace {

// Destroys the menu (and its submenus) when the menu has been shown.
class OwnedMenu {
public:
    // Takes ownership of the menu; copying is deleted so the same menu is never destroyed twice.
    explicit OwnedMenu(HMENU menu) : menu_(menu) {}
    ~OwnedMenu() {
        if (menu_ != nullptr) DestroyMenu(menu_);
    }
    OwnedMenu(const OwnedMenu&) = delete;
    OwnedMenu& operator=(const OwnedMenu&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

// These markers cannot clash with real commands, whose identifiers start at 40101.
constexpr int kSeparator = 0;
constexpr int kSizeMenu = -1;
constexpr int kMotionMenu = -2;

struct MenuLine {
    int command;
    const char* text;
};

// The order of these lines is the order of the menu.
const MenuLine kMenuLines[] = {
    {kCopyPicture, "复制图片\tCtrl+C"},
    {kExportPicture, "导出透明 PNG…\tCtrl+E"},
    {kSizeMenu, "输出尺寸"},
    {kMotionMenu, "动作"},
    {kCaptionWindow, "配文…\tCtrl+T"},
    {kPartsWindow, "部件…\tCtrl+P"},
    {kSeparator, nullptr},
    {kZoomWindow, "放大预览\tF2"},
    {kRandomRecipe, "随机组合\tF5"},
    {kSeparator, nullptr},
    {kCopyRecipeCode, "复制配方码"},
    {kPasteRecipeCode, "粘贴配方码\tCtrl+V"},
    {kSeparator, nullptr},
    {kAddToAlbum, "加入专辑\tCtrl+D"},
    {kAlbumWindow, "表情专辑…\tCtrl+L"},
};

// The sizes as radio items, then the outline as a check item: what copies, drags and exports look like.
HMENU BuildSizeMenu(int outputSize, bool outline) {
    HMENU sizes = CreatePopupMenu();
    // Appending in kOutputSizes order keeps the identifiers contiguous (40111–40116), which the
    // range given to CheckMenuRadioItem relies on.
    for (int size : kOutputSizes) {
        const std::string text = std::to_string(size) + " px";
        AppendMenuA(sizes, MF_STRING, static_cast<UINT_PTR>(CommandOfOutputSize(size)), text.c_str());
    }
    // A size outside kOutputSizes gives 0, and then no radio item is checked.
    const int chosen = CommandOfOutputSize(outputSize);
    if (chosen != 0) {
        CheckMenuRadioItem(sizes, kFirstOutputSize, kFirstOutputSize + kOutputSizeCount - 1,
                           static_cast<UINT>(chosen), MF_BYCOMMAND);
    }
    AppendMenuA(sizes, MF_SEPARATOR, 0, nullptr);
    // kWhiteOutline (40117) lies just past the size range, so the radio check never clears it.
    AppendMenuA(sizes, MF_STRING | (outline ? MF_CHECKED : MF_UNCHECKED), kWhiteOutline, "白色描边");
    return sizes;
}

// The motions by name as radio items, the chosen one checked.
HMENU BuildMotionMenu(int motion) {
    HMENU motions = CreatePopupMenu();
    for (int each = 0; each < compose::kMotionCount; ++each) {
        AppendMenuA(motions, MF_STRING, static_cast<UINT_PTR>(CommandOfMotion(each)), compose::MotionName(each));
    }
    // A motion out of range gives 0, and then no motion is checked.
    const int chosen = CommandOfMotion(motion);
    if (chosen != 0) {
        CheckMenuRadioItem(motions, CommandOfMotion(0), CommandOfMotion(compose::kMotionCount - 1),
                           static_cast<UINT>(chosen), MF_BYCOMMAND);
    }
    return motions;
}

// A menu opened from the keyboard appears at the bottom-left corner of the preview picture, in
// screen coordinates.
POINT PreviewCorner(forms::Form& form) {
    RECT box = {};
    GetWindowRect(form.ControlWindow("图片框4"), &box);
    return {box.left, box.bottom};
}

bool InPreviewGroup(forms::Form& form, POINT screenPoint) {
    RECT group = {};
    HWND previewGroup = form.ControlWindow("分组框3");
    // A missing control or failed lookup counts as outside, so the window's default handling runs.
    return previewGroup != nullptr && GetWindowRect(previewGroup, &group) && PtInRect(&group, screenPoint);
}

}  // namespace

HMENU BuildContextMenu(const EmoticonState& state) {
    const bool current = state.Current().has_value();
    HMENU menu = CreatePopupMenu();
    for (const MenuLine& line : kMenuLines) {
        switch (line.command) {
        case kSeparator: AppendMenuA(menu, MF_SEPARATOR, 0, nullptr); break;
        case kSizeMenu:
            // The submenu handle goes in as the item's identifier; once attached, the parent
            // menu's destruction frees it too.
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildSizeMenu(state.outputSize, state.outline)),
                        line.text);
            break;
        case kMotionMenu:
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMotionMenu(state.motion)), line.text);
            break;
        default: {
            // The zoom item is checked only while its window still exists.
            const bool checked = line.command == kZoomWindow && zoom::IsZoomWindow(state.zoomWindow);
            const bool enabled = current || !NeedsCurrentEmoticon(line.command);
            AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : MF_UNCHECKED),
                        static_cast<UINT_PTR>(line.command), line.text);
            break;
        }
        }
    }
    return menu;
}

bool OnContextMenu(forms::Form& form, LPARAM lParam) {
    // lParam −1 means the keyboard. The short casts keep negative coordinates on monitors left of
    // or above the primary one; for example, LOWORD 0xFF9C becomes x −100.
    const bool fromKeyboard = lParam == -1;
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (fromKeyboard) {
        at = PreviewCorner(form);
    } else if (!InPreviewGroup(form, at)) {
        return false;
    }
    const EmoticonState* state = StateOf(form.Window());
    // Returning false when the window is disabled leaves the message to default handling while a
    // dialog or notice holds it.
    if (state == nullptr || !IsWindowEnabled(form.Window())) return false;
    OwnedMenu menu(BuildContextMenu(*state));
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    // With TPM_RETURNCMD and TPM_NONOTIFY, no WM_COMMAND is sent; the identifier comes back here
    // (0 when dismissed), so the command runs once.
    const int command = TrackPopupMenu(menu.Get(), flags, at.x, at.y, 0, form.Window(), nullptr);
    if (command != 0) RunCommand(form, command);
    return true;
}

}  // namespace mainwindow
