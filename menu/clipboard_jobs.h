// Clipboard commands that outlast another program holding the clipboard: one attempt at once,
// then retries on a timer of the main window for half a second (the message loop runs on
// meanwhile, nothing sleeps), then a notice. A new job replaces one still waiting.
#pragma once

#include <windows.h>

#include "forms/form.h"
#include "menu/current_emoticon.h"

namespace menu {

inline constexpr UINT_PTR kClipboardRetryTimer = 0x56C1;
inline constexpr UINT kClipboardRetryPeriodMs = 50;
inline constexpr ULONGLONG kClipboardPatienceMs = 500;

void StartClipboardJob(forms::Form& form, ClipboardJob job);

// The retry timer's tick.
void RetryClipboardJob(forms::Form& form);

}  // namespace menu
