#include <windows.h>

#include "app/process_state.h"
#include "forms/runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    forms::Initialize();
    const int exitCode = app::ProgramEntry();
    forms::RunExitList();
    return exitCode;
}
