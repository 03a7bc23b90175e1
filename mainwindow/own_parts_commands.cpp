/*
 * Keeps the three part lists in step with the own parts the engine knows. Built-in items come
 * first, then one "自制：" item for each own part, whose item data holds its part number.
 * ListOwnParts relists every list. When a shown part has gone, it remakes the preview through the
 * "按钮1" click; otherwise it shows the current emoticon. Then it tells the album window. The 部件
 * window is opened with callbacks that either choose a part and preview it or relist after own
 * parts change.
 */
#include "mainwindow/own_parts_commands.h"

#include "albumwindow/album_keeper.h"
#include "albumwindow/album_window.h"
#include "compose/parts/own_parts.h"
#include "forms/settings.h"
#include "mainwindow/notices.h"
#include "ownparts/own_part_store.h"
#include "partswindow/part_groups.h"
#include "partswindow/parts_window.h"

namespace mainwindow {
namespace {

struct LayerList {
    compose::Layer layer;
    const char* list;
};

// Maps each layer to its combo box. ListOf returns "" for a layer that is not listed here.
const LayerList kLists[] = {
    {compose::Layer::Eyes, "组合框1"},
    {compose::Layer::Gesture, "组合框2"},
    {compose::Layer::Face, "组合框3"},
};

const char* ListOf(compose::Layer layer) {
    for (const LayerList& each : kLists) {
        if (each.layer == layer) return each.list;
    }
    return "";
}

// Eyes, and any layer not named in the switch, resolve to shown.eyes.
int& ShownOf(ShownParts& shown, compose::Layer layer) {
    switch (layer) {
    case compose::Layer::Gesture: return shown.gesture;
    case compose::Layer::Face: return shown.face;
    case compose::Layer::Eyes: break;
    }
    return shown.eyes;
}

// The list's own items, replaced by those the engine knows now; the selection stays on its part,
// or goes to the first item when its part has gone.
void ListOwnItems(forms::Form& form, compose::Layer layer) {
    HWND list = form.ControlWindow(ListOf(layer));
    if (list == nullptr) return;
    // Items below builtIn belong to the catalogue and are never touched here.
    const int builtIn = compose::PartCount(layer);
    const std::vector<compose::OwnPartEntry> own = compose::OwnPartsOf(layer);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    // Nothing changes when there are no own parts and only the built-in items are listed, as with
    // 12 built-in items and a count of 12.
    if (own.empty() && count == builtIn) return;
    // The selected part is read before any item is deleted, because deleting an own item can drop
    // the selection.
    const int selected = ListedPart(form, layer);
    // Redraw stays off while items go and come, and the list is repainted once at the end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // Deletes from the end down to builtIn, so each remaining index stays valid as items go.
    for (LRESULT at = count - 1; at >= builtIn; --at) SendMessageA(list, CB_DELETESTRING, static_cast<WPARAM>(at), 0);
    for (const compose::OwnPartEntry& entry : own) {
        const std::string text = "自制：" + entry.name;
        const LRESULT at = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The item data holds the own part's number, which ListedPart reads back.
        if (at >= 0) SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(at), compose::OwnPartNumber(entry.fingerprint));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    const int index = compose::ListIndexOfPart(layer, selected);
    // A negative index means the part is no longer listed, so the first item is selected instead.
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index >= 0 ? index : 0), 0);
    InvalidateRect(list, nullptr, TRUE);
}

// A part the preview shows that is no longer known: the lists show what the preview shows, the
// gone part's list its first item, and the preview is made again.
bool PreviewWithoutGoneParts(forms::Form& form, EmoticonState& state) {
    bool gone = false;
    // A non-empty MissingOwnPart result for a shown number means that part has gone. The check
    // stops at the first gone part.
    for (const LayerList& each : kLists) gone = gone || !compose::MissingOwnPart(each.layer, ShownOf(state.shown, each.layer)).empty();
    if (!gone) return false;
    for (const LayerList& each : kLists) {
        const int index = compose::ListIndexOfPart(each.layer, ShownOf(state.shown, each.layer));
        // Each list is set to what the preview shows, and the list of the gone part is set to item
        // 0.
        form.SetNumber(each.list, forms::setting::Selection, index >= 0 ? index : 0);
    }
    // Raising the button's click makes the preview again from the lists.
    form.RaiseEvent("按钮1", forms::EventKind::Click);
    return true;
}

void ShowOwnPartsInAlbum(HWND mainWindow) {
    albumwindow::AlbumKeeper* keeper = albumwindow::ExistingAlbumOf(mainWindow);
    // Only an album window that still exists is told.
    if (keeper != nullptr && albumwindow::IsAlbumWindow(keeper->window)) albumwindow::ShowOwnPartsChanged(keeper->window);
}

partswindow::CurrentParts CurrentPartsOf(const ShownParts& shown) {
    partswindow::CurrentParts current;
    current.eyes = shown.eyes;
    current.gesture = shown.gesture;
    current.face = shown.face;
    return current;
}

std::vector<partswindow::PartOfLayer> EveryListedPart() {
    std::vector<partswindow::PartOfLayer> parts;
    for (compose::Layer layer : partswindow::kGroupLayers) {
        // Collects every listed part of every group layer, own parts included, so the thumbnails
        // cover them all.
        for (int number : partswindow::ListedParts(layer)) parts.push_back({layer, number});
    }
    return parts;
}

// A picture clicked (or Enter) in the 部件 window: chosen in its list and previewed, as a choice
// in the list and a click on "预览" are.
void ChooseFromPartsWindow(HWND mainWindow, compose::Layer layer, int number) {
    forms::Form* form = forms::Form::FromWindow(mainWindow);
    const EmoticonState* state = StateOf(mainWindow);
    const int index = compose::ListIndexOfPart(layer, number);
    // The choice is refused with a beep when the form or state is gone, the part is not listed,
    // the window is disabled or a drag is running.
    if (form == nullptr || state == nullptr || index < 0 || !IsWindowEnabled(mainWindow) || state->dragging) {
        MessageBeep(MB_OK);
        return;
    }
    form->SetNumber(ListOf(layer), forms::setting::Selection, index);
    form->RaiseEvent("按钮1", forms::EventKind::Click);
}

void OwnPartsChangedInPartsWindow(HWND mainWindow) {
    if (forms::Form* form = forms::Form::FromWindow(mainWindow)) ListOwnParts(*form);
}

}  // namespace

void LoadOwnPartsAtStart(forms::Form& form) {
    const std::string folder = ownparts::OwnPartsFolder();
    // An empty folder path skips reading and gives an empty report.
    const ownparts::LoadReport report = folder.empty() ? ownparts::LoadReport() : ownparts::LoadOwnParts(folder);
    ListOwnParts(form);
    if (EmoticonState* state = StateOf(form.Window())) {
        // The parts window and the thumbnails follow only when a state exists.
        partswindow::ShowPartsAnew(state->partsWindow);
        state->thumbnails.MakeAhead(EveryListedPart());
    }
    if (report.notices.empty()) return;
    std::string told;
    // The notices are joined one per line into a single message box.
    for (const std::string& notice : report.notices) told += (told.empty() ? "" : "\r\n") + notice;
    TellUser(told, false);
}

void ListOwnParts(forms::Form& form) {
    for (const LayerList& each : kLists) ListOwnItems(form, each.layer);
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    // ShowCurrent runs only when no preview was remade.
    if (!PreviewWithoutGoneParts(form, *state)) ShowCurrent(form, *state);
    ShowOwnPartsInAlbum(form.Window());
}

int ListedPart(forms::Form& form, compose::Layer layer) {
    HWND list = form.ControlWindow(ListOf(layer));
    // A missing list reads as no selection.
    const LRESULT selected = list != nullptr ? SendMessageA(list, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selected == CB_ERR || selected < 0) return -1;
    // Below the built-in count the index itself is the part number. Above it, the item data holds
    // the number.
    if (selected < compose::PartCount(layer)) return static_cast<int>(selected);
    const LRESULT number = SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    return number == CB_ERR ? -1 : static_cast<int>(number);
}

void OpenPartsTool(forms::Form& form, EmoticonState& state) {
    partswindow::PartsWindowSetup setup;
    setup.mainWindow = form.Window();
    setup.choose = ChooseFromPartsWindow;
    setup.changed = OwnPartsChangedInPartsWindow;
    setup.thumbnails = &state.thumbnails;
    setup.folder = ownparts::OwnPartsFolder();
    setup.current = CurrentPartsOf(state.shown);
    // The returned handle replaces the stored one.
    state.partsWindow = partswindow::OpenPartsWindow(state.partsWindow, setup);
}

void ShowPartsInTool(const EmoticonState& state) {
    partswindow::ShowCurrentParts(state.partsWindow, CurrentPartsOf(state.shown));
}

}  // namespace mainwindow
