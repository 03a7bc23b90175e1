// Clipboard commands that keep the message loop free: each attempt (composing, encoding and
// handing over, or reading the text) runs on a worker thread and reports back with a message.
// While another program holds the clipboard the job is tried again on a timer of the main window
// for half a second, then the user gets a notice. A new job replaces one still waiting.
#pragma once

#include <windows.h>

#include "forms/form.h"
#include "menu/current_emoticon.h"

namespace menu {

inline constexpr UINT_PTR kClipboardRetryTimer = 0x56C1;
inline constexpr UINT kClipboardRetryPeriodMs = 50;
inline constexpr ULONGLONG kClipboardPatienceMs = 500;
// Posted to the main window by the worker when an attempt has ended; lParam owns its outcome.
inline constexpr UINT kClipboardAttemptEnded = WM_APP + 0x41;

void StartClipboardJob(forms::Form& form, ClipboardJob job);

// The retry timer's tick.
void RetryClipboardJob(forms::Form& form);

// kClipboardAttemptEnded: what the attempt found, and what comes next.
void OnClipboardAttemptEnded(forms::Form& form, LPARAM outcome);

}  // namespace menu
