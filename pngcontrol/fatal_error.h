// What happens when the module meets an error it cannot go on from (a missing GDI+ function).
#pragma once

namespace pngcontrol {

using FatalErrorHandler = void (*)(const char* message);

// The application points this at its form runtime's fatal error. The default shows the message
// in a box and ends the process. A handler that returns still ends the process.
void SetFatalErrorHandler(FatalErrorHandler handler);

[[noreturn]] void RaiseFatalError(const char* message);

}  // namespace pngcontrol
