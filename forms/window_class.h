// Window classes of this program, registered once by whichever window needs them first.
#pragma once
#include <windows.h>

namespace forms {

// Registers the class in this module with the arrow cursor and the background brush (nullptr for
// none), unless it is registered already.
void RegisterWindowClassOnce(const char* name, WNDPROC procedure, HBRUSH background);

}  // namespace forms
