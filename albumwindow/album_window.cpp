/*
 * Runs the album tool window: AlbumProc hands commands, owner-drawn list items and export messages
 * to helpers in the other albumwindow files, and the public functions open, close, refresh and
 * report status. CreateAlbumWindow makes an AlbumWindowState, attaches it to the window as a
 * property and only then creates the controls. AlbumWindowStateOf finds that state again, and
 * every handler returns early when it is absent. WM_DESTROY abandons a running export and clears
 * the keeper's link, and WM_NCDESTROY detaches the state last. OpenAlbumWindow keeps one window
 * per keeper by reusing keeper.window while it is still a live album window.
 */
#include "albumwindow/album_window.h"

#include <memory>

#include "albumwindow/album_edits.h"
#include "albumwindow/album_export_commands.h"
#include "albumwindow/album_import.h"
#include "albumwindow/album_list.h"
#include "albumwindow/album_notices.h"
#include "albumwindow/album_window_layout.h"
#include "albumwindow/album_window_state.h"
#include "forms/tool_window.h"
#include "forms/window_class.h"
#include "forms/window_property.h"

namespace albumwindow {
namespace {

// Attaching, looking up and detaching must all use this same name, or AlbumWindowStateOf returns
// nullptr.
constexpr char kStateProperty[] = "Vorlin_AlbumWindowState";

HWND EntryList(HWND albumWindow) { return GetDlgItem(albumWindow, kEntryList); }

// Only a double-click on an entry does anything here, by running ShowSelectedEntry; selection
// changes and other list notices are ignored.
void OnListNotice(HWND window, WORD notice) {
    switch (notice) {
    case LBN_DBLCLK: ShowSelectedEntry(window); break;
    default: break;
    }
}

// The id is LOWORD(wParam) and the notice is HIWORD(wParam). Buttons act whatever the notice is.
// The preset chooser reacts only to CBN_SELCHANGE, because the status line's fit reason depends on
// the chosen preset; it passes empty news, so only that reason is shown.
void OnCommand(HWND window, WORD id, WORD notice) {
    switch (id) {
    case kEntryList: OnListNotice(window, notice); break;
    case kMoveUpButton: MoveSelectedEntry(window, -1); break;
    case kMoveDownButton: MoveSelectedEntry(window, +1); break;
    case kRemoveButton: RemoveSelectedEntry(window); break;
    case kClearButton: ClearAlbum(window); break;
    case kImportButton: ImportList(window); break;
    case kPresetChooser:
        if (notice == CBN_SELCHANGE) ShowStatus(window, std::string());
        break;
    case kExportButton: StartAlbumExport(window); break;
    case kCancelButton: CancelAlbumExport(window); break;
    case IDCANCEL:  // Esc: stops an export first, closes the window after
        if (ExportRunning(window)) {
            CancelAlbumExport(window);
        } else {
            DestroyWindow(window);
        }
        break;
    default: break;
    }
}

// Returns false for other owner-drawn controls, or when no state is attached yet, so AlbumProc
// passes the message on to DefWindowProcA.
bool OnDrawItem(HWND window, const DRAWITEMSTRUCT& draw) {
    AlbumWindowState* state = AlbumWindowStateOf(window);
    if (draw.CtlID != kEntryList || state == nullptr) return false;
    DrawEntry(*state, draw);
    return true;
}

// The keeper's window is cleared only while it still names this window, so a keeper that already
// holds a newer album window keeps it.
void OnDestroy(HWND window) {
    AlbumWindowState* state = AlbumWindowStateOf(window);
    if (state == nullptr) return;
    if (state->exportJob != nullptr) AbandonExport(*state->exportJob);
    if (state->keeper != nullptr && state->keeper->window == window) state->keeper->window = nullptr;
}

// WM_NCDESTROY is the last message a window receives, so the state stays reachable for everything
// that ran during WM_DESTROY.
void OnNcDestroy(HWND window) {
    forms::DetachFromWindow<AlbumWindowState>(window, kStateProperty);
}

// WM_MEASUREITEM is answered without looking up the state. WM_SETFOCUS passes the focus on to the
// entry list so its keys work at once. WM_NCDESTROY detaches the state and then still reaches
// DefWindowProcA.
LRESULT CALLBACK AlbumProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: OnCommand(window, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MEASUREITEM: MeasureEntry(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM:
        if (OnDrawItem(window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_SETFOCUS: SetFocus(EntryList(window)); return 0;
    case kExportProgressMessage: OnExportProgress(window, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case kExportEndedMessage: OnExportEnded(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_NCDESTROY: OnNcDestroy(window); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterAlbumClass() {
    // Win32 takes a system colour index plus one in place of a brush for a class background, so
    // the window has the dialog face colour.
    const HBRUSH dialogFace = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    forms::RegisterWindowClassOnce(kAlbumClass, AlbumProc, dialogFace);
}

// If the state cannot be attached, the new window is destroyed and nullptr is returned. No
// controls exist yet at that point, because CreateAlbumControls runs only after the attach
// succeeds.
HWND CreateAlbumWindow(AlbumKeeper& keeper) {
    RegisterAlbumClass();
    HWND window = forms::CreateToolWindowBesideOwner(keeper.mainWindow, kAlbumClass, kAlbumTitle, kClientWidth,
                                                     kClientHeight, true);
    if (window == nullptr) return nullptr;
    auto state = std::make_unique<AlbumWindowState>();
    state->keeper = &keeper;
    if (forms::AttachToWindow(window, kStateProperty, std::move(state)) == nullptr) {
        DestroyWindow(window);
        return nullptr;
    }
    CreateAlbumControls(window);
    return window;
}

}  // namespace

// nullptr for a window without the property, for example a window of another class or one that has
// passed WM_NCDESTROY.
AlbumWindowState* AlbumWindowStateOf(HWND albumWindow) {
    return forms::AttachedTo<AlbumWindowState>(albumWindow, kStateProperty);
}

// IsWindow rejects a stale handle left in a keeper. The state check rejects any live window that
// is not an album window.
bool IsAlbumWindow(HWND window) {
    return window != nullptr && IsWindow(window) && AlbumWindowStateOf(window) != nullptr;
}

// A new window is filled, gets its first entry selected when the album has any, and is shown. An
// open window is only brought forward. In both cases the list gets the focus. Returns nullptr only
// when creation fails, and keeper.window is then nullptr as well.
HWND OpenAlbumWindow(AlbumKeeper& keeper) {
    if (!IsAlbumWindow(keeper.window)) {
        keeper.window = CreateAlbumWindow(keeper);
        if (keeper.window == nullptr) return nullptr;
        ShowAlbumEntries(keeper.window);
        if (!keeper.album.entries.empty()) SelectAlbumEntry(keeper.window, 0);
        ShowWindow(keeper.window, SW_SHOW);
    }
    SetForegroundWindow(keeper.window);
    SetFocus(EntryList(keeper.window));
    return keeper.window;
}

void CloseAlbumWindow(HWND albumWindow) {
    if (IsAlbumWindow(albumWindow)) DestroyWindow(albumWindow);
}

// The selection is kept by index and clamped to the new count. For example, with entry 5 selected
// and 3 entries left, entry 2 is selected. With no selection (-1), or an empty album, nothing is
// selected. The status line is reset to the fit reason alone.
void ShowAlbumEntries(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->keeper == nullptr) return;
    HWND list = EntryList(albumWindow);
    const int selected = SelectedEntry(list);
    FillEntryList(list, state->keeper->album);
    const int count = static_cast<int>(state->keeper->album.entries.size());
    if (selected >= 0 && count > 0) SelectAlbumEntry(albumWindow, selected < count ? selected : count - 1);
    ShowStatus(albumWindow, std::string());
}

// Emptying the thumbnail cache makes each entry's picture be drawn again from the changed parts
// when the list is refilled.
void ShowOwnPartsChanged(HWND albumWindow) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr) return;
    state->thumbnails.clear();
    ShowAlbumEntries(albumWindow);
}

void SelectAlbumEntry(HWND albumWindow, int index) {
    SendMessageA(EntryList(albumWindow), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A missing own part outranks the preset's fit reason, which is asked for only when no part is
// missing. With news N and nothing unfit, the line reads N, a line break, then "可以导出". With empty
// news it holds only the fit text.
void ShowStatus(HWND albumWindow, const std::string& news) {
    AlbumWindowState* state = AlbumWindowStateOf(albumWindow);
    if (state == nullptr || state->keeper == nullptr) return;
    std::string unfit = MissingPartText(state->keeper->album);
    if (unfit.empty()) unfit = compose::AlbumFitReason(ChosenPreset(albumWindow), state->keeper->album);
    std::string text = news.empty() ? std::string() : news + "\r\n";
    text += unfit.empty() ? "可以导出" : unfit;
    SetDlgItemTextA(albumWindow, kStatusLine, text.c_str());
}

}  // namespace albumwindow
