/*
 * Runs the parts window. It creates the window with its state attached as a property and routes
 * its messages to the add, rename, remove and template actions. ShowGroup, ListPartsAnew and
 * MoveCursorToPart change a group's list or cursor, then refresh the grid, the buttons and the
 * status line in that order. The main window calls OpenPartsWindow, ShowCurrentParts and
 * ShowPartsAnew. It must also pass its queued messages through FilterPartsWindowInput before
 * dispatching them, or the window's keys won't work.
 */
#include "partswindow/parts_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "captionwindow/typed_characters.h"
#include "compose/parts/own_parts.h"
#include "forms/tool_window.h"
#include "forms/window_class.h"
#include "forms/window_property.h"
#include "partswindow/part_adding.h"
#include "partswindow/part_drop_target.h"
#include "partswindow/part_editing.h"
#include "partswindow/part_grid.h"
#include "partswindow/part_template.h"
#include "partswindow/parts_window_layout.h"
#include "partswindow/parts_window_state.h"

namespace partswindow {
namespace {

constexpr char kStateProperty[] = "Vorlin_PartsWindowState";

HWND Grid(HWND window) { return GetDlgItem(window, kPartGrid); }

void ShowGroup(HWND window, int group) {
    PartsWindowState* state = PartsWindowStateOf(window);
    if (state == nullptr || group < 0 || group >= kGroupCount) return;
    // Any rename ends before switching, because renamedPart belongs to the group showing.
    if (state->renaming) EndRename(window, false);
    state->shownGroup = group;
    // Sets the tab as well, so a call that doesn't come from a tab click, such as at creation,
    // keeps the tab in step.
    TabCtrl_SetCurSel(GetDlgItem(window, kGroupTabs), group);
    RefreshGrid(Grid(window));
    EnableOwnPartButtons(window);
    ShowStatus(window);
}

void OnCommand(HWND window, WORD id, WORD notice) {
    // Commands other than button clicks are ignored, but IDOK and IDCANCEL pass with any
    // notification code.
    if (notice != BN_CLICKED && id != IDOK && id != IDCANCEL) return;
    switch (id) {
    case kAddButton: AddChosenPictures(window); break;
    case kRenameButton: StartRename(window); break;
    case kRemoveButton: RemoveCursorPart(window); break;
    case kTemplateButton: SaveTemplate(window); break;
    case IDCANCEL:  // Esc: ends a rename first, closes the window after
        if (PartsWindowState* state = PartsWindowStateOf(window); state != nullptr && state->renaming) {
            EndRename(window, false);
        } else {
            DestroyWindow(window);
        }
        break;
    default: break;
    }
}

LRESULT OnNotify(HWND window, const NMHDR& notice) {
    // Only a finished tab change matters; the new group is read back from the tab control, whose
    // indices match the groups.
    if (notice.idFrom == kGroupTabs && notice.code == TCN_SELCHANGE) {
        ShowGroup(window, TabCtrl_GetCurSel(GetDlgItem(window, kGroupTabs)));
    }
    return 0;
}

// Leaving the window keeps where the keyboard was, coming back returns it there, as dialogs do.
void OnActivate(HWND window, WORD how) {
    PartsWindowState* state = PartsWindowStateOf(window);
    HWND focus = GetFocus();
    // Remembers the focused control only when the window is deactivated, and only if it is a child
    // of this window.
    if (state != nullptr && how == WA_INACTIVE && focus != nullptr && IsChild(window, focus)) state->lastFocus = focus;
}

void OnSetFocus(HWND window) {
    PartsWindowState* state = PartsWindowStateOf(window);
    HWND back = state != nullptr ? state->lastFocus : nullptr;
    // The remembered control may since have been hidden, like the rename box, or disabled, like
    // the rename and remove buttons; then the grid takes the focus.
    const bool usable = back != nullptr && IsChild(window, back) && IsWindowVisible(back) && IsWindowEnabled(back);
    SetFocus(usable ? back : Grid(window));
}

void OnDestroy(HWND window) {
    PartsWindowState* state = PartsWindowStateOf(window);
    // Revokes the drop registration while the window still exists, then releases the target;
    // neither happens when registration was never kept.
    if (state != nullptr && state->dropTarget) {
        RevokeDragDrop(window);
        state->dropTarget.Reset();
    }
}

// WM_NCDESTROY is the window's last message, so the state outlives every other handler here.
void OnNcDestroy(HWND window) { forms::DetachFromWindow<PartsWindowState>(window, kStateProperty); }

LRESULT CALLBACK PartsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: OnCommand(window, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: return OnNotify(window, *reinterpret_cast<const NMHDR*>(lParam));
    // Goes on to DefWindowProc, which focuses the window on activation; OnSetFocus then hands the
    // focus on to the remembered control.
    case WM_ACTIVATE: OnActivate(window, LOWORD(wParam)); break;
    case WM_SETFOCUS: OnSetFocus(window); return 0;
    case kAddDroppedMessage: AddDroppedPictures(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_NCDESTROY: OnNcDestroy(window); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterPartsClass() {
    // COLOR_BTNFACE + 1 cast to a brush is how a class names a system colour as its background.
    const HBRUSH dialogFace = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    forms::RegisterWindowClassOnce(kPartsClass, PartsProc, dialogFace);
}

// Each group's cursor starts on the part its layer shows.
void PutCursorsOnCurrentParts(PartsWindowState& state) {
    for (GroupView& group : state.groups) {
        // A current part not listed, such as −1 before any preview, leaves the cursor on the first
        // cell.
        const auto found = std::find(group.parts.begin(), group.parts.end(), state.current.Of(group.layer));
        group.cursor = found != group.parts.end() ? static_cast<int>(found - group.parts.begin()) : 0;
    }
}

HWND CreatePartsWindow(const PartsWindowSetup& setup) {
    RegisterPartsClass();
    const SIZE client = PartsClientSize();
    HWND window = forms::CreateToolWindowBesideOwner(setup.mainWindow, kPartsClass, kPartsTitle, client.cx, client.cy,
                                                     true);
    if (window == nullptr) return nullptr;
    // The state is filled in completely before it is attached; until then every handler finds no
    // state and does nothing.
    auto state = std::make_unique<PartsWindowState>();
    state->mainWindow = setup.mainWindow;
    state->choose = setup.choose;
    state->changed = setup.changed;
    state->thumbnails = setup.thumbnails;
    state->folder = setup.folder;
    state->current = setup.current;
    for (int group = 0; group < kGroupCount; ++group) {
        state->groups[group].layer = kGroupLayers[group];
        state->groups[group].parts = ListedParts(kGroupLayers[group]);
    }
    PutCursorsOnCurrentParts(*state);
    PartsWindowState* kept = forms::AttachToWindow(window, kStateProperty, std::move(state));
    // Without its state the window can do nothing, so it is destroyed and no window is returned.
    if (kept == nullptr) {
        DestroyWindow(window);
        return nullptr;
    }
    // Controls come after the state, and ShowGroup after the controls, because it sets the tabs
    // and refreshes the grid.
    CreatePartsControls(window);
    kept->dropTarget = MakePartDropTarget(window);
    // Drops are optional: without a target or a successful registration the window works without
    // them, and OnDestroy revokes nothing.
    if (kept->dropTarget && FAILED(RegisterDragDrop(window, kept->dropTarget.Get()))) kept->dropTarget.Reset();
    ShowGroup(window, 0);
    return window;
}

}  // namespace

int CurrentParts::Of(compose::Layer layer) const {
    switch (layer) {
    case compose::Layer::Eyes: return eyes;
    case compose::Layer::Gesture: return gesture;
    case compose::Layer::Face: return face;
    }
    // −1 for any layer value outside the three groups.
    return -1;
}

PartsWindowState* PartsWindowStateOf(HWND partsWindow) {
    return forms::AttachedTo<PartsWindowState>(partsWindow, kStateProperty);
}

GroupView& ShownGroup(PartsWindowState& state) { return state.groups[state.shownGroup]; }

int CursorPart(const PartsWindowState& state) {
    const GroupView& group = state.groups[state.shownGroup];
    // −1 when the cursor is off the list, as in an empty group.
    if (group.cursor < 0 || group.cursor >= static_cast<int>(group.parts.size())) return -1;
    return group.parts[static_cast<std::size_t>(group.cursor)];
}

void ShowStatus(HWND partsWindow, const std::string& news) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr) return;
    std::string text = news;
    const int number = CursorPart(*state);
    // News wins when given; otherwise the tip of the cursor's part, and with neither the line is
    // cleared.
    if (text.empty() && number >= 0) text = PartTip(ShownGroup(*state).layer, number);
    SetDlgItemTextA(partsWindow, kStatusLine, text.c_str());
}

void EnableOwnPartButtons(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    // Rename and remove need an own part under the cursor and a folder to change it in.
    const bool own = state != nullptr && compose::IsOwnPartNumber(CursorPart(*state)) && !state->folder.empty();
    for (int button : {kRenameButton, kRemoveButton}) {
        HWND control = GetDlgItem(partsWindow, button);
        // The focus is moved to the grid before a button is disabled, so the keyboard isn't left
        // on a disabled control.
        if (!own && GetFocus() == control) SetFocus(Grid(partsWindow));
        EnableWindow(control, own);
    }
    // Adding needs only the folder.
    EnableWindow(GetDlgItem(partsWindow, kAddButton), state != nullptr && !state->folder.empty());
}

void ListPartsAnew(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr) return;
    if (state->renaming) EndRename(partsWindow, false);
    for (GroupView& group : state->groups) {
        // The cursor's part number is taken before the list is replaced, so it can be found again
        // at its new place.
        const int onPart = group.cursor >= 0 && group.cursor < static_cast<int>(group.parts.size())
                               ? group.parts[static_cast<std::size_t>(group.cursor)]
                               : -1;
        group.parts = ListedParts(group.layer);
        const auto found = std::find(group.parts.begin(), group.parts.end(), onPart);
        const int last = static_cast<int>(group.parts.size()) - 1;
        // When that part is gone, the cursor keeps its index, clamped into the new list: cursor 9
        // in a list now 7 long moves to 6, and an empty list gives 0.
        group.cursor = found != group.parts.end() ? static_cast<int>(found - group.parts.begin())
                                                  : std::max(0, std::min(group.cursor, last));
    }
    RefreshGrid(Grid(partsWindow));
    EnableOwnPartButtons(partsWindow);
    ShowStatus(partsWindow);
}

void MoveCursorToPart(HWND partsWindow, int number) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr) return;
    GroupView& group = ShownGroup(*state);
    const auto found = std::find(group.parts.begin(), group.parts.end(), number);
    // A part not in the group showing leaves everything as it was.
    if (found == group.parts.end()) return;
    group.cursor = static_cast<int>(found - group.parts.begin());
    ScrollCursorIntoSight(Grid(partsWindow));
    // The grid is only repainted, since its list didn't change.
    InvalidateRect(Grid(partsWindow), nullptr, FALSE);
    EnableOwnPartButtons(partsWindow);
    ShowStatus(partsWindow);
}

bool IsPartsWindow(HWND window) {
    // The state property is checked too, so no other window, even one with a reused handle, is
    // taken for the parts window.
    return window != nullptr && IsWindow(window) && PartsWindowStateOf(window) != nullptr;
}

HWND OpenPartsWindow(HWND open, const PartsWindowSetup& setup) {
    // An open window is reused as it is; setup is read only when a window is created.
    HWND window = IsPartsWindow(open) ? open : CreatePartsWindow(setup);
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(Grid(window));
    return window;
}

void ShowCurrentParts(HWND partsWindow, const CurrentParts& current) {
    PartsWindowState* state = IsPartsWindow(partsWindow) ? PartsWindowStateOf(partsWindow) : nullptr;
    if (state == nullptr) return;
    // Only the marks change, so the grid is repainted without listing the parts again.
    state->current = current;
    InvalidateRect(Grid(partsWindow), nullptr, FALSE);
}

void ShowPartsAnew(HWND partsWindow) {
    if (IsPartsWindow(partsWindow)) ListPartsAnew(partsWindow);
}

bool FilterPartsWindowInput(MSG& message) {
    // Only keyboard messages are filtered.
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    // The message's root window decides, because keys arrive at the focused child.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!IsPartsWindow(root)) return false;
    HWND renameBox = GetDlgItem(root, kRenameBox);
    // JoinDoubleByteCharacter, with the lead byte kept in the state between messages, may take the
    // message whole; then nothing else sees it.
    if (captionwindow::JoinDoubleByteCharacter(renameBox, PartsWindowStateOf(root)->pendingLeadByte, message)) return true;
    if (message.message == WM_KEYDOWN && message.hwnd == renameBox) {
        // Enter and Esc in the rename box end the rename, keeping the name on Enter, before
        // IsDialogMessage could turn them into IDOK or IDCANCEL.
        if (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) {
            EndRename(root, message.wParam == VK_RETURN);
            return true;
        }
    }
    // IsDialogMessage handles Tab and the other dialog keys; true means the message was handled
    // and must not be dispatched.
    return IsDialogMessageA(root, &message) != FALSE;
}

}  // namespace partswindow
