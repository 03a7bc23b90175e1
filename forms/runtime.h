// The form runtime: start-up services, the exit list, loading windows and the message loop.
#pragma once

#include <windows.h>

#include <string>

#include "forms/description.h"
#include "forms/form.h"

namespace forms {

// Initialises OLE for this thread, makes the program's folder the current directory and
// initialises the common controls (progress bar, tooltips).
void Initialize();

// Reports a run-time error and ends the process at once; the exit list does not run.
[[noreturn]] void FatalError(const char* message);

// Appends a routine to the exit list; a routine already in the list is not added again.
void RegisterExitRoutine(void (*routine)());
// Runs the exit list once, in the order of registration (called after the program entry returns).
void RunExitList();

// Builds the window and its controls, raises its created event, then shows it if it still exists.
// Returns the form, or nullptr when the window is already gone. Creation failure is fatal.
Form* LoadWindow(const WindowDesc& desc);

// Sees every message the loop takes before it is translated and dispatched; true when it has
// handled the message, which then goes no further. Modal loops (message boxes, dialogs, menus)
// do not run these filters.
using MessageFilter = bool (*)(MSG& message);
// Adds a filter to the loop; a filter already added is not added again. Filters run in order.
void RegisterMessageFilter(MessageFilter filter);

// Dispatches messages until the last loaded window is gone; returns at once when there is none.
int RunMessageLoop();

// Number of loaded windows that still exist.
int LoadedWindowCount();

}  // namespace forms
