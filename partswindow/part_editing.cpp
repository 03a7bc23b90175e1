/*
 * Renames and removes the own part under the grid's cursor. StartRename records renaming and
 * renamedPart in the window state and shows the edit box in the status line's place. EndRename
 * reads them back, checks the typed name, renames through the store and only then hides the box.
 * RemoveCursorPart ends any open rename first, asks, removes through the store and reports. A
 * successful change goes through TellPartsChanged, which lists this window anew before calling the
 * main window's callback.
 */
#include "partswindow/part_editing.h"

#include "compose/ownparts/own_part_index.h"
#include "compose/parts/own_parts.h"
#include "ownparts/own_part_store.h"
#include "partswindow/parts_window_state.h"

namespace partswindow {
namespace {

HWND RenameBox(HWND partsWindow) { return GetDlgItem(partsWindow, kRenameBox); }

// Looks the number's fingerprint up in the engine's list of own parts for the layer; a part not
// listed has an empty name.
std::string OwnName(compose::Layer layer, int number) {
    for (const compose::OwnPartEntry& entry : compose::OwnPartsOf(layer)) {
        if (entry.fingerprint == compose::OwnPartFingerprint(number)) return entry.name;
    }
    return std::string();
}

// The buffer is one longer for the ending zero that GetWindowTextA writes, then cut back to the
// text's length.
std::string TypedName(HWND box) {
    const int length = GetWindowTextLengthA(box);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(box, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The own part under the cursor and its layer; false when the cursor is on a built-in part.
bool CursorOwnPart(const PartsWindowState& state, compose::Layer& layer, int& number) {
    number = CursorPart(state);
    // The layer is the shown group's, not one stored with the part.
    layer = state.groups[state.shownGroup].layer;
    return compose::IsOwnPartNumber(number);
}

// The box and the status line swap places: exactly one of them is shown.
void ShowRenameBox(HWND partsWindow, bool shown) {
    ShowWindow(RenameBox(partsWindow), shown ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(partsWindow, kStatusLine), shown ? SW_HIDE : SW_SHOW);
}

}  // namespace

void Tell(HWND partsWindow, const std::string& text, UINT icon) {
    MessageBoxA(partsWindow, text.c_str(), kNoticeTitle, MB_OK | icon);
}

void StartRename(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    compose::Layer layer;
    int number = -1;
    if (state == nullptr || !CursorOwnPart(*state, layer, number)) return;
    state->renaming = true;
    // The number is kept so that EndRename renames the part the rename began on, wherever the
    // cursor is by then.
    state->renamedPart = number;
    HWND box = RenameBox(partsWindow);
    SetWindowTextA(box, OwnName(layer, number).c_str());
    ShowRenameBox(partsWindow, true);
    SetFocus(box);
    // Selecting 0 to -1 selects the whole name, so typing replaces it.
    SendMessageA(box, EM_SETSEL, 0, -1);
}

void EndRename(HWND partsWindow, bool keep) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr || !state->renaming) return;
    const compose::Layer layer = state->groups[state->shownGroup].layer;
    const int number = state->renamedPart;
    std::string news;
    if (keep) {
        // Only a name the check accepts reaches the store, and it is the check's name that is
        // stored; a refused name gets the check's reason as the refusal.
        const compose::PartNameCheck check = compose::CheckPartName(TypedName(RenameBox(partsWindow)));
        const std::string refusal = check.accepted ? ownparts::RenameOwnPart(state->folder, layer,
                                                                             compose::OwnPartFingerprint(number), check.name)
                                                   : "名字没有改：" + check.reason;
        // A refusal leaves renaming set and the box open, with focus back in it and its text
        // selected for another try.
        if (!refusal.empty()) {
            Tell(partsWindow, refusal, MB_ICONWARNING);
            SetFocus(RenameBox(partsWindow));
            SendMessageA(RenameBox(partsWindow), EM_SETSEL, 0, -1);
            return;
        }
        news = "已改名为“" + check.name + "”";
    }
    // Cleared before focus leaves the box, so any EndRename reached while focus moves returns at
    // the guard at the top.
    state->renaming = false;
    ShowRenameBox(partsWindow, false);
    SetFocus(GetDlgItem(partsWindow, kPartGrid));
    // Leaving with Esc changes nothing, so nothing is listed anew.
    if (keep) {
        TellPartsChanged(partsWindow);
        ShowStatus(partsWindow, news);
    }
}

void RemoveCursorPart(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    compose::Layer layer;
    int number = -1;
    if (state == nullptr || !CursorOwnPart(*state, layer, number)) return;
    // An open rename is left unchanged first, so the box does not stay open over a part that is
    // gone.
    if (state->renaming) EndRename(partsWindow, false);
    // Name and code are taken before removal, while the engine still lists the part; the status
    // line needs them afterwards.
    const std::string name = OwnName(layer, number);
    const std::string code = compose::OwnPartCode(layer, compose::OwnPartFingerprint(number));
    const std::string question = "要删除自制部件“" + name + "”（" + code +
                                 "）吗？图片会从部件文件夹里删除，用到它的配方码和专辑表情将无法制作。";
    // MB_DEFBUTTON2 makes No the default, so Enter alone does not remove.
    if (MessageBoxA(partsWindow, question.c_str(), kNoticeTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    // The question's box let messages through: the window may have changed meanwhile.
    state = PartsWindowStateOf(partsWindow);
    if (state == nullptr) return;
    // Removal uses the layer and number read before the question, not the cursor as it is now.
    const std::string refusal = ownparts::RemoveOwnPart(state->folder, layer, compose::OwnPartFingerprint(number));
    if (!refusal.empty()) {
        Tell(partsWindow, refusal, MB_ICONERROR);
        return;
    }
    TellPartsChanged(partsWindow);
    ShowStatus(partsWindow, "已删除自制部件“" + name + "”（" + code + "）");
}

// This window is listed anew before the main window's callback runs, so both show the same parts.
void TellPartsChanged(HWND partsWindow) {
    ListPartsAnew(partsWindow);
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state != nullptr && state->changed != nullptr) state->changed(state->mainWindow);
}

}  // namespace partswindow
