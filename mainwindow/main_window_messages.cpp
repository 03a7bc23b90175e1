/*
 * Answers the main window's messages before the form runtime does. Menu and key commands go to
 * RunCommand, and the timers go to the clipboard retry or to removing old copies. The private
 * messages go to their handlers. Creation attaches the state, starts the old-copies timer and
 * posts the own-parts load. WM_DESTROY undoes all of this, then returns false so the runtime
 * handles the message too.
 */
#include "mainwindow/main_window_messages.h"

#include "albumwindow/album_keeper.h"
#include "mainwindow/clipboard_jobs.h"
#include "mainwindow/commands.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/own_parts_commands.h"

namespace mainwindow {
namespace {

bool OnCommand(forms::Form& form, WPARAM wParam, LPARAM lParam) {
    // Controls report with their own window in lParam; those stay the runtime's.
    return lParam == 0 && RunCommand(form, LOWORD(wParam));
}

bool OnTimer(forms::Form& form, WPARAM timer) {
    switch (timer) {
    case kClipboardRetryTimer: RetryClipboardJob(form); return true;
    // The timer is killed before removal starts, so the old copies are removed once per window.
    case kOldCopiesTimer:
        KillTimer(form.Window(), kOldCopiesTimer);
        StartRemovingOldCopies(form.Window());
        return true;
    default: return false;
    }
}

void OnDestroy(forms::Form& form) {
    // The timers and the picture-form work stop before the album and the state are released.
    KillTimer(form.Window(), kClipboardRetryTimer);
    KillTimer(form.Window(), kOldCopiesTimer);
    StopMakingPictureForms(form.Window());
    albumwindow::ReleaseAlbum(form.Window());
    ReleaseState(form.Window());
}

}  // namespace

void OnMainWindowCreated(forms::Form& form) {
    AttachState(form.Window());
    SetTimer(form.Window(), kOldCopiesTimer, kOldCopiesDelayMs, nullptr);
    // Read once the window shows: a notice of a skipped file must not come before it.
    PostMessageA(form.Window(), kLoadOwnPartsMessage, 0, 0);
}

bool OnMainWindowMessage(forms::Form& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Every handled message answers 0.
    result = 0;
    switch (message) {
    case WM_COMMAND: return OnCommand(form, wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenu(form, lParam);
    case WM_TIMER: return OnTimer(form, wParam);
    case kPictureFormsMadeMessage: TakePictureForms(form, lParam); return true;
    case kLoadOwnPartsMessage: LoadOwnPartsAtStart(form); return true;
    case WM_DESTROY: OnDestroy(form); return false;
    default: return false;
    }
}

}  // namespace mainwindow
