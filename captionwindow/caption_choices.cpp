/*
 * Carries out the caption window's actions on the state found through CaptionWindowStateOf, and
 * each action does nothing when the window has none. Typing runs OnDraftChanged: CheckDraft, then
 * the list's selection, the status line and the live picture. Picking a phrase only sets the box
 * text; the box's change notice then runs OnDraftChanged. Keeping or clearing sets closing, hands
 * words and style to the keep callback with the main window, then destroys the window.
 */
#include "captionwindow/caption_choices.h"

#include <string>
#include <vector>

#include "captionwindow/caption_window.h"
#include "captionwindow/caption_window_state.h"
#include "captionwindow/live_picture.h"

namespace captionwindow {
namespace {

constexpr COLORREF kRefusalRed = RGB(200, 0, 0);

std::string ControlText(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    const int length = GetWindowTextLengthA(control);
    // One extra char holds the terminator; an empty control gives an empty string.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    return std::string(text.data());
}

// The list shows the phrase the box holds, or none: a phrase clicked again after other words were
// typed is then a new choice, which the list reports.
void SelectPhraseOf(HWND window, const std::string& words) {
    HWND list = GetDlgItem(window, kPhraseList);
    // Index -1 searches the whole list. Empty words select nothing.
    const LRESULT found = words.empty() ? LB_ERR
                                        : SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(words.c_str()));
    // LB_SETCURSEL is sent only on a real change; -1 clears the selection.
    if (SendMessageA(list, LB_GETCURSEL, 0, 0) != found) {
        SendMessageA(list, LB_SETCURSEL, found == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
    }
}

void FocusText(HWND window) {
    HWND box = GetDlgItem(window, kTextBox);
    SetFocus(box);
    // Selects all of the text, so new typing replaces the refused words.
    SendMessageA(box, EM_SETSEL, 0, -1);
}

}  // namespace

void OnDraftChanged(HWND captionWindow) {
    CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr) return;
    const std::string typed = ControlText(captionWindow, kTextBox);
    state->draft = CheckDraft(typed);
    SelectPhraseOf(captionWindow, typed);
    ShowDraftStatus(captionWindow);
    RemakeLivePicture(captionWindow);
}

void PickPhrase(HWND captionWindow) {
    HWND list = GetDlgItem(captionWindow, kPhraseList);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // With no selection or an unreadable entry, the box is left as it was.
    if (selected == LB_ERR) return;
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length == LB_ERR) return;
    std::vector<char> phrase(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(phrase.data()));
    // The text box reports the change, which checks the words and shows them.
    SetDlgItemTextA(captionWindow, kTextBox, phrase.data());
    // More words typed go after the phrase.
    HWND box = GetDlgItem(captionWindow, kTextBox);
    const int end = GetWindowTextLengthA(box);
    // Puts the caret at the end with nothing selected.
    SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void PickAndKeepPhrase(HWND captionWindow) {
    // The second click of a double click selects nothing: the phrase is the one under the pointer.
    HWND list = GetDlgItem(captionWindow, kPhraseList);
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(list, &pointer);
    // A nonzero high word means the point lies outside the list's client area. The low word is the
    // nearest item's index.
    const LRESULT found = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(pointer.x, pointer.y));
    if (HIWORD(found) != 0) return;  // beside the phrases
    SendMessageA(list, LB_SETCURSEL, LOWORD(found), 0);
    PickPhrase(captionWindow);
    KeepDraft(captionWindow);
}

void ChooseStyle(HWND captionWindow, compose::CaptionStyle style) {
    CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr || state->style == style) return;
    state->style = style;
    RemakeLivePicture(captionWindow);
}

void RemakeLivePicture(HWND captionWindow) {
    CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr) return;
    // Refused words are never drawn: the emoticon shows without them while the reason is told.
    LiveSubject subject;
    subject.recipe = state->emoticon.recipe;
    // The recipe's own caption is cleared, so the only words drawn come from the draft.
    if (subject.recipe) subject.recipe->caption.clear();
    subject.words = state->draft.accepted ? state->draft.caption : std::string();
    subject.style = state->style;
    subject.outline = state->emoticon.outline;
    // An unchanged subject skips the remake, for example when trailing spaces trim to the same
    // caption.
    if (state->drawn == subject) return;
    state->picture = LivePicture(subject.recipe, subject.words, subject.style, subject.outline);
    state->drawn = std::move(subject);
    // FALSE: the background is not erased first.
    InvalidateRect(GetDlgItem(captionWindow, kLivePicture), nullptr, FALSE);
}

void ShowDraftStatus(HWND captionWindow) {
    const CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr) return;
    std::string status;
    // A refusal shows its reason. Accepted empty words leave the line blank, clearing any old
    // reason.
    if (!state->draft.accepted) {
        status = state->draft.reason;
    } else if (!state->draft.caption.empty()) {
        status = SmallSizeNote(state->emoticon.outputSize);
    }
    SetDlgItemTextA(captionWindow, kStatusLine, status.c_str());
}

void KeepDraft(HWND captionWindow) {
    CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr) return;
    // Refused words keep the window open: beep, then the text box is focused with all text
    // selected.
    if (!state->draft.accepted) {
        ShowDraftStatus(captionWindow);
        MessageBeep(MB_ICONWARNING);
        FocusText(captionWindow);
        return;
    }
    state->closing = true;
    if (state->keep != nullptr) state->keep(state->mainWindow, state->draft.caption, state->style);
    DestroyWindow(captionWindow);
}

void ClearCaption(HWND captionWindow) {
    CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    if (state == nullptr) return;
    state->closing = true;
    // Passes keptStyle, not the style chosen here, so a style picked in this window is dropped.
    if (state->keep != nullptr) state->keep(state->mainWindow, std::string(), state->keptStyle);
    DestroyWindow(captionWindow);
}

HBRUSH StatusColours(HWND captionWindow, HDC dc) {
    const CaptionWindowState* state = CaptionWindowStateOf(captionWindow);
    // A window without state draws in the normal text colour.
    const bool refused = state != nullptr && !state->draft.accepted;
    SetTextColor(dc, refused ? kRefusalRed : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The brush is a system one, shared and not made here.
    return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace captionwindow
