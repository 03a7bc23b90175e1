/*
 * Routes fatal errors to a replaceable handler; the default shows an error box and ends the
 * process.
 */
#include "pngcontrol/fatal_error.h"

#include <windows.h>

namespace pngcontrol {
namespace {

void ShowAndExit(const char* message) {
    MessageBoxA(nullptr, message, "运行时错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

FatalErrorHandler g_fatalErrorHandler = ShowAndExit;

}  // namespace

void SetFatalErrorHandler(FatalErrorHandler handler) {
    // A null handler restores the default.
    g_fatalErrorHandler = handler ? handler : ShowAndExit;
}

void RaiseFatalError(const char* message) {
    g_fatalErrorHandler(message);
    ExitProcess(1);
}

}  // namespace pngcontrol
