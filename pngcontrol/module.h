// Start-up and exit clean-up of the transparent image control module.
#pragma once

#include <windows.h>

namespace pngcontrol {

// Starts GDI+ (once per process), prepares the time frame dimension identifier and registers the
// loading-dialog window class. Calling it again changes nothing.
void InitializeModule();

// The exit clean-up's share of the module state: frees the identifier buffer. The application
// then destroys and frees its control handle object. GDI+ stays started and the shared tooltip
// window stays, as both are needed until the process ends.
void ReleaseModuleState();

// The GDI+ time frame dimension; all zero before InitializeModule or after ReleaseModuleState.
const GUID& TimeFrameDimension();

}  // namespace pngcontrol
