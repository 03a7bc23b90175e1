/*
 * Sits in the message loop ahead of the main window's controls. Key messages become WM_COMMAND or
 * WM_CONTEXTMENU sent to the main window, and left-button messages go to FollowPreviewMouse. Other
 * message kinds, and anything arriving while the main window is missing or disabled, pass on
 * untouched. A key press is used up only when it matches a binding or is a menu key, and an open
 * combo box list keeps all of its keys.
 */
#include "mainwindow/input_filter.h"

#include "forms/form.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/commands.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/preview_mouse.h"

namespace mainwindow {
namespace {

struct KeyBinding {
    UINT key;
    bool control;
    int command;
};

// Each binding is matched by exact key and Ctrl state. OnKeyDown's lookup ignores every binding
// while Shift or Alt is down.
const KeyBinding kKeys[] = {
    {'C', true, kCopyPicture},
    {'E', true, kExportPicture},
    {VK_F2, false, kZoomWindow},
    {VK_F5, false, kRandomRecipe},
    {'V', true, kPasteRecipeCode},
    {'D', true, kAddToAlbum},
    {'L', true, kAlbumWindow},
    {'T', true, kCaptionWindow},
    {'P', true, kPartsWindow},
};

// GetKeyState sets the high bit for a key that is down, which reads as a negative SHORT.
bool KeyIsDown(int key) { return GetKeyState(key) < 0; }

// An open drop-down list answers its own keys.
bool InOpenDropDown(HWND window) {
    // Walks up from the message's window through child windows only, stopping at the top-level
    // window.
    for (HWND at = window; at != nullptr && (GetWindowLongPtrA(at, GWL_STYLE) & WS_CHILD); at = GetParent(at)) {
        // Sixteen chars hold "ComboBox". A longer class name is cut short and cannot match.
        char className[16] = {};
        GetClassNameA(at, className, sizeof(className));
        if (lstrcmpiA(className, "ComboBox") == 0 && SendMessageA(at, CB_GETDROPPEDSTATE, 0, 0)) return true;
    }
    return false;
}

int CommandOfKey(WPARAM key) {
    if (KeyIsDown(VK_SHIFT) || KeyIsDown(VK_MENU)) return 0;
    const bool control = KeyIsDown(VK_CONTROL);
    for (const KeyBinding& binding : kKeys) {
        if (binding.key == key && binding.control == control) return binding.command;
    }
    return 0;
}

bool IsMenuKey(const MSG& message) {
    const bool shiftF10 = message.wParam == VK_F10 && KeyIsDown(VK_SHIFT);
    return shiftF10 || message.wParam == VK_APPS;
}

bool OnKeyDown(HWND mainWindow, const MSG& message) {
    if (InOpenDropDown(message.hwnd)) return false;
    if (IsMenuKey(message)) {
        // Opened when the key goes up, as the system does; its going down is used up here.
        return true;
    }
    const int command = CommandOfKey(message.wParam);
    if (command == 0) return false;
    // High word 1 marks the command as coming from an accelerator. lParam 0 is what OnCommand
    // needs before it runs the command.
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return true;
}

bool OnKeyUp(HWND mainWindow, const MSG& message) {
    if (!IsMenuKey(message) || InOpenDropDown(message.hwnd)) return false;
    // An lParam of -1 marks the context menu as opened from the keyboard, not at a mouse position.
    SendMessageA(mainWindow, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(mainWindow), -1);
    return true;
}

}  // namespace

bool FilterMainWindowInput(MSG& message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: break;
    default: return false;  // the rest go straight on, without a look at their window
    }
    HWND mainWindow = MainWindowOf(message.hwnd);
    // A disabled main window gets nothing from this filter, so its messages reach their controls
    // unchanged.
    if (mainWindow == nullptr || !IsWindowEnabled(mainWindow)) return false;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(mainWindow, message);
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnKeyUp(mainWindow, message);
    // Mouse messages are watched but never used up, so the control still receives its click.
    default: FollowPreviewMouse(mainWindow, message); return false;
    }
}

}  // namespace mainwindow
