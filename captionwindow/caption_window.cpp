/*
 * Runs the caption window from creation to destruction. Opening either reuses a live caption
 * window or registers the class, creates the tool window, attaches a CaptionWindowState as a
 * window property, builds the controls and seeds the text box. CaptionProc sends control
 * notifications through OnCommand to ChooseStyle, OnDraftChanged and the phrase and button
 * handlers, and those handlers work on the attached state. That state is detached at WM_NCDESTROY,
 * so every lookup goes through CaptionWindowStateOf. FilterCaptionWindowInput has to see key
 * messages before they are dispatched.
 */
#include "captionwindow/caption_window.h"

#include <memory>

#include "captionwindow/caption_choices.h"
#include "captionwindow/caption_window_layout.h"
#include "captionwindow/caption_window_state.h"
#include "captionwindow/live_picture.h"
#include "captionwindow/typed_characters.h"
#include "forms/tool_window.h"
#include "forms/window_class.h"
#include "forms/window_property.h"

namespace captionwindow {
namespace {

// The property that holds the state pointer; CaptionWindowStateOf and IsCaptionWindow use it to
// tell a caption window from any other.
constexpr char kStateProperty[] = "Vorlin_CaptionWindowState";

void OnCommand(HWND window, WORD id, WORD notice) {
    // Style buttons have consecutive ids, so subtracting gives a 0-based index: kFirstStyleButton
    // + 2 gives 2, which is style 3. Lower ids go negative and kStatusLine gives exactly the
    // count, so both fall through to the switch.
    const int style = id - kFirstStyleButton;
    if (style >= 0 && style < compose::kCaptionStyleCount) {
        // Other notifications from a radio button are swallowed here rather than reaching the
        // switch.
        if (notice == BN_CLICKED) ChooseStyle(window, static_cast<compose::CaptionStyle>(style + 1));
        return;
    }
    switch (id) {
    case kTextBox:
        if (notice == EN_CHANGE) OnDraftChanged(window);
        break;
    case kPhraseList:
        if (notice == LBN_SELCHANGE) PickPhrase(window);
        if (notice == LBN_DBLCLK) PickAndKeepPhrase(window);
        break;
    case kKeepButton: KeepDraft(window); break;
    case kClearButton: ClearCaption(window); break;
    case kCancelButton: DestroyWindow(window); break;  // Esc too: what the main window keeps stays
    default: break;
    }
}

bool OnDrawItem(HWND window, const DRAWITEMSTRUCT& draw) {
    const CaptionWindowState* state = CaptionWindowStateOf(window);
    // Any other owner-drawn control, or a window without state, returns false so CaptionProc falls
    // back to DefWindowProcA.
    if (draw.CtlID != kLivePicture || state == nullptr) return false;
    DrawLivePicture(draw, state->picture);
    return true;
}

LRESULT OnStaticColours(HWND window, HDC dc, HWND control) {
    // Only the status line gets its own brush and text colour from StatusColours; every other
    // static keeps the default colours.
    if (GetDlgCtrlID(control) == kStatusLine) return reinterpret_cast<LRESULT>(StatusColours(window, dc));
    return DefWindowProcA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

void OnNcDestroy(HWND window) {
    // WM_NCDESTROY is the last message the window gets; removing the property here ends the
    // state's life, so nothing may use it afterwards.
    forms::DetachFromWindow<CaptionWindowState>(window, kStateProperty);
}

LRESULT CALLBACK CaptionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: OnCommand(window, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_DRAWITEM:
        // TRUE only once the live picture has been painted; otherwise default processing.
        if (OnDrawItem(window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_CTLCOLORSTATIC: return OnStaticColours(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // Focus given to the window itself is passed on to the text box, so activating the window puts
    // the caret in the words.
    case WM_SETFOCUS: SetFocus(GetDlgItem(window, kTextBox)); return 0;
    case WM_NCDESTROY: OnNcDestroy(window); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterCaptionClass() {
    // COLOR_BTNFACE + 1 is the Win32 way to give a system colour as a class brush, so the
    // background matches dialog faces.
    const HBRUSH dialogFace = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    forms::RegisterWindowClassOnce(kCaptionClass, CaptionProc, dialogFace);
}

void CheckStyleButton(HWND window, compose::CaptionStyle style) {
    const int first = kFirstStyleButton;
    // The range covers every style button; styles count from 1, so with three styles, style 2
    // checks kFirstStyleButton + 1 and clears the other two.
    CheckRadioButton(window, first, first + compose::kCaptionStyleCount - 1, first + static_cast<int>(style) - 1);
}

HWND CreateCaptionWindow(const CaptionWindowSetup& setup) {
    RegisterCaptionClass();
    HWND window = forms::CreateToolWindowBesideOwner(setup.mainWindow, kCaptionClass, kCaptionTitle, kClientWidth,
                                                     kClientHeight, true);
    if (window == nullptr) return nullptr;
    auto state = std::make_unique<CaptionWindowState>();
    state->mainWindow = setup.mainWindow;
    state->keep = setup.keep;
    // keptStyle keeps the main window's choice even after the user picks another style here.
    state->style = state->keptStyle = setup.style;
    state->emoticon = setup.emoticon;
    // A window that fails to take its state is destroyed, so no caption window ever exists without
    // state.
    if (forms::AttachToWindow(window, kStateProperty, std::move(state)) == nullptr) {
        DestroyWindow(window);
        return nullptr;
    }
    // The state is attached before the controls and the words exist, because their notifications
    // reach handlers that read the state.
    CreateCaptionControls(window);
    CheckStyleButton(window, setup.style);
    // The text box reports the words it is given: they are checked and drawn before the window shows.
    SetDlgItemTextA(window, kTextBox, setup.caption.c_str());
    // Called directly so that checking and drawing do not depend on the text box sending
    // EN_CHANGE.
    OnDraftChanged(window);
    return window;
}

}  // namespace

CaptionWindowState* CaptionWindowStateOf(HWND captionWindow) {
    return forms::AttachedTo<CaptionWindowState>(captionWindow, kStateProperty);
}

bool IsCaptionWindow(HWND window) {
    // IsWindow rejects a stale handle left over from a closed window before its properties are
    // read.
    return window != nullptr && IsWindow(window) && CaptionWindowStateOf(window) != nullptr;
}

HWND OpenCaptionWindow(HWND open, const CaptionWindowSetup& setup) {
    // An open window is reused as it stands; the setup is read only when a new window is made.
    HWND window = IsCaptionWindow(open) ? open : CreateCaptionWindow(setup);
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    HWND box = GetDlgItem(window, kTextBox);
    SetFocus(box);
    // Selecting all of the text lets the first key typed replace the kept words.
    SendMessageA(box, EM_SETSEL, 0, -1);
    return window;
}

void ShowEmoticon(HWND captionWindow, const ShownEmoticon& emoticon) {
    CaptionWindowState* state = IsCaptionWindow(captionWindow) ? CaptionWindowStateOf(captionWindow) : nullptr;
    // After a decision, updates from the main window are no longer drawn here.
    if (state == nullptr || state->closing) return;
    state->emoticon = emoticon;
    ShowDraftStatus(captionWindow);
    RemakeLivePicture(captionWindow);
}

bool FilterCaptionWindowInput(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    // Key messages are addressed to the focused child, so GA_ROOT finds the caption window that
    // owns it.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!IsCaptionWindow(root)) return false;
    // The join runs before IsDialogMessageA, which would otherwise dispatch each byte itself; a
    // byte handled here returns true so the loop does not dispatch it again.
    if (JoinDoubleByteCharacter(GetDlgItem(root, kTextBox), CaptionWindowStateOf(root)->pendingLeadByte, message)) {
        return true;
    }
    // Because kKeepButton is IDOK and kCancelButton is IDCANCEL, Enter and Esc arrive in OnCommand
    // as those buttons.
    return IsDialogMessageA(root, &message) != FALSE;
}

}  // namespace captionwindow
