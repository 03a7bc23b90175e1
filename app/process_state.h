// Process-wide state: what lives from start-up until the exit clean-up.
#pragma once

#include "pngcontrol/control_handle.h"

namespace app {

// The one control handle object, created before the main window exists.
pngcontrol::ControlHandle& ControlHandleObject();

// The process-wide state and the module start-up, in their fixed order, before any window exists;
// a second call does nothing.
void StartProcessState();

// Start-up in its fixed order; returns the program's exit code once the main window is gone.
int ProgramEntry();

}  // namespace app
