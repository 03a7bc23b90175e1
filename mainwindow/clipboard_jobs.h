// Clipboard commands that outlast another program holding the clipboard: one attempt at once,
// then retries on a timer of the main window for half a second (the message loop runs on
// meanwhile, nothing sleeps), then a notice. A new job replaces one still waiting.
#pragma once

#include <windows.h>

#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow {

inline constexpr UINT_PTR kClipboardRetryTimer = 0x56C1;
inline constexpr UINT kClipboardRetryPeriodMs = 50;
inline constexpr ULONGLONG kClipboardPatienceMs = 500;
// Posted to the main window by the thread that made a picture's clipboard forms; lParam owns them.
inline constexpr UINT kPictureFormsMadeMessage = WM_APP + 0x5C1;

void StartClipboardJob(forms::Form& form, ClipboardJob job);

// The retry timer's tick.
void RetryClipboardJob(forms::Form& form);

// A picture's clipboard forms have been made (kPictureFormsMadeMessage).
void TakePictureForms(forms::Form& form, LPARAM made);

// Waits for a forms maker still at work and drops what it reported; before the window goes.
void StopMakingPictureForms(HWND mainWindow);

// Removes, on a thread of its own, the files that copies of moving emoticons left in earlier runs
// once they are a day old; once per main window, soon after its start.
void StartRemovingOldCopies(HWND mainWindow);

// The one-shot timer of the main window that starts that removal once the window is up: a thread
// started while the window is being built would hold it back, and old files can wait a moment.
inline constexpr UINT_PTR kOldCopiesTimer = 0x56C2;
inline constexpr UINT kOldCopiesDelayMs = 1000;

}  // namespace mainwindow
