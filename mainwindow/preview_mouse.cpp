/*
 * Follows the left button over the preview's picture boxes, tracking one press in the state's
 * press record. A press records its time and place and captures the mouse. A move beyond the drag
 * rectangle while held starts DragOut, and a release or a move without the button lets go. A
 * second press within the double-click time and rectangle opens the zoom window instead. While a
 * drag runs, state.dragging makes every mouse message pass untouched.
 */
#include "mainwindow/preview_mouse.h"

#include <cstdlib>
#include <utility>

#include "compose/emoticon/emoticon_file.h"
#include "forms/form.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/commands.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/emoticon_look.h"
#include "transfer/drag_out.h"

namespace mainwindow {
namespace {

bool IsPreviewBox(forms::Form& form, HWND window) {
    HWND previewGroup = form.ControlWindow("分组框3");
    // The preview boxes are the direct children of "分组框3". The group box itself does not count.
    return window != nullptr && previewGroup != nullptr && GetParent(window) == previewGroup;
}

// Where the message puts the pointer, on the screen: its own coordinates, not the pointer's
// position when it was queued.
POINT ScreenPointOf(const MSG& message) {
    // The short casts keep negative coordinates, which captured moves outside the box can carry.
    POINT point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    ClientToScreen(message.hwnd, &point);
    return point;
}

bool IsDoubleClick(const PreviewPress& press, const MSG& message) {
    // Both time and place must match. With a 500 ms double-click time, a second press 300 ms later
    // inside the rectangle counts.
    return press.hadPress && message.time - press.lastPressTime <= GetDoubleClickTime() &&
           !BeyondDistance(press.lastPressAt, ScreenPointOf(message), GetSystemMetrics(SM_CXDOUBLECLK),
                           GetSystemMetrics(SM_CYDOUBLECLK));
}

void LetGo(EmoticonState& state) {
    // Releases capture only when this code took it.
    if (!state.press.held) return;
    state.press.held = false;
    ReleaseCapture();
}

void OnPress(forms::Form& form, EmoticonState& state, const MSG& message) {
    if (!IsPreviewBox(form, message.hwnd) || !state.Current()) return;
    // Any earlier hold ends first, so a second capture is never taken on top of it.
    LetGo(state);
    if (IsDoubleClick(state.press, message)) {
        // The press record is reset, so a third quick press starts afresh instead of making
        // another double click.
        state.press = PreviewPress();
        OpenZoom(form);
        return;
    }
    state.press.hadPress = true;
    state.press.lastPressTime = message.time;
    state.press.lastPressAt = ScreenPointOf(message);
    state.press.held = true;
    state.press.at = state.press.lastPressAt;
    // The moves keep coming here when the pointer leaves the small preview quickly.
    SetCapture(message.hwnd);
}

void DragOut(forms::Form& form, EmoticonState& state) {
    const std::optional<compose::Recipe> current = state.Current();
    LetGo(state);
    // Cleared so that the next press cannot pair with this one as a double click.
    state.press.hadPress = false;
    if (!current) return;
    const std::optional<Leaving> leaving = PrepareToLeave(state, *current, "拖出");
    if (!leaving) return;
    const compose::Recipe& recipe = leaving->recipe;
    const compose::Look& look = leaving->look;
    compose::Picture picture;
    vorlin::Bytes animation;
    // A moving emoticon goes out as GIF bytes plus its first frame. A still one goes out as its
    // first frame alone.
    if (recipe.motion != 0) {
        compose::EmoticonFile made = compose::EncodeEmoticonWithFirstFrame(recipe, look, compose::ImageFormat::Gif);
        if (made.bytes.empty()) return;
        picture = std::move(made.firstFrame);
        animation = std::move(made.bytes);
    } else {
        picture = FirstFrame(recipe, look);
    }
    // An empty picture means composing failed, so no drag starts.
    if (picture.empty()) return;
    // Set before the drag, so that mouse messages and part choices are ignored while its loop
    // runs.
    state.dragging = true;
    HWND mainWindow = form.Window();
    const transfer::DragOutcome outcome =
        transfer::DragPictureOut(picture, compose::RecipeFileStem(recipe), recipe.motion != 0 ? &animation : nullptr);
    // The drag ran a message loop of its own: the window may be gone by now.
    EmoticonState* after = StateOf(mainWindow);
    if (after == nullptr) return;
    // The flag is cleared on the state looked up again, not on the earlier reference.
    after->dragging = false;
    // Only a drop tells the user about a left-off caption. A cancelled drag says nothing.
    if (outcome == transfer::DragOutcome::Dropped) TellCaptionLeftOff(form, leaving->captionLeftOff, look.size, "拖出");
}

void OnMove(forms::Form& form, EmoticonState& state, const MSG& message) {
    if (!state.press.held) return;
    // A move arriving without the button down ends the hold here, even when no WM_LBUTTONUP came
    // through.
    if ((message.wParam & MK_LBUTTON) == 0) {
        LetGo(state);
        return;
    }
    if (BeyondDistance(state.press.at, ScreenPointOf(message), GetSystemMetrics(SM_CXDRAG),
                       GetSystemMetrics(SM_CYDRAG))) {
        DragOut(form, state);
    }
}

}  // namespace

bool BeyondDistance(POINT from, POINT to, int width, int height) {
    // The limit is half the metric each way. With a width of 4 the limit is 2 pixels, so a move of
    // 3 counts as beyond.
    return std::abs(to.x - from.x) > width / 2 || std::abs(to.y - from.y) > height / 2;
}

void FollowPreviewMouse(HWND mainWindow, const MSG& message) {
    forms::Form* form = forms::Form::FromWindow(mainWindow);
    EmoticonState* state = StateOf(mainWindow);
    if (form == nullptr || state == nullptr || state->dragging) return;
    switch (message.message) {
    case WM_LBUTTONDOWN: OnPress(*form, *state, message); break;
    case WM_MOUSEMOVE: OnMove(*form, *state, message); break;
    case WM_LBUTTONUP: LetGo(*state); break;
    default: break;
    }
}

}  // namespace mainwindow
