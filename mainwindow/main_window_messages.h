// What the main window answers for the current emoticon, ahead of the form runtime.
#pragma once

#include <windows.h>

#include "forms/form.h"

namespace mainwindow {

// The created event: gives the window its state object (no current emoticon yet).
void OnMainWindowCreated(forms::Form& form);

// The window's messages: the commands (WM_COMMAND from a menu, a key or a test, lParam 0), the
// context menu, the clipboard's retry timer, and the state's end on WM_DESTROY
// (which the runtime then handles as well).
bool OnMainWindowMessage(forms::Form& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace mainwindow
