/*
 * Filters keyboard messages bound for the album window before they are translated and dispatched.
 * The album's own keys go to the edits, and the rest go to IsDialogMessageA. A true return means
 * the message was used and must not be dispatched again.
 */
#include "albumwindow/album_edits.h"
#include "albumwindow/album_window.h"

namespace albumwindow {
namespace {

// GetKeyState sets the high bit while the key is down, so the value is negative.
bool KeyIsDown(int key) { return GetKeyState(key) < 0; }

bool InPresetChooser(HWND albumWindow, HWND window) {
    HWND chooser = GetDlgItem(albumWindow, kPresetChooser);
    // IsChild also covers any child window inside the chooser.
    return window == chooser || IsChild(chooser, window);
}

// Alt+↑ / Alt+↓ move the selected entry, except in the preset chooser, where Alt+↓ opens it.
bool OnAltKey(HWND albumWindow, const MSG& message) {
    if (message.wParam != VK_UP && message.wParam != VK_DOWN) return false;
    if (!KeyIsDown(VK_MENU) || InPresetChooser(albumWindow, message.hwnd)) return false;
    MoveSelectedEntry(albumWindow, message.wParam == VK_UP ? -1 : +1);
    return true;
}

bool OnListKey(HWND albumWindow, const MSG& message) {
    // Delete and Enter act only on the list itself, and only without Ctrl or Shift.
    if (message.hwnd != GetDlgItem(albumWindow, kEntryList) || KeyIsDown(VK_CONTROL) || KeyIsDown(VK_SHIFT)) {
        return false;
    }
    switch (message.wParam) {
    case VK_DELETE: RemoveSelectedEntry(albumWindow); return true;
    case VK_RETURN: ShowSelectedEntry(albumWindow); return true;
    default: return false;
    }
}

}  // namespace

bool FilterAlbumWindowInput(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!IsAlbumWindow(root)) return false;
    // Alt with an arrow arrives as WM_SYSKEYDOWN, and it is checked here before IsDialogMessageA
    // could take it.
    if (message.message == WM_SYSKEYDOWN && OnAltKey(root, message)) return true;
    if (message.message == WM_KEYDOWN && OnListKey(root, message)) return true;
    // Tab between the controls, Esc to close, Enter on a button.
    return IsDialogMessageA(root, &message) != FALSE;
}

}  // namespace albumwindow
