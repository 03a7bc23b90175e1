#include <windows.h>

#include <string>
#include <vector>

#include "app/process_state.h"
#include "cli/argument_split.h"
#include "cli/command_line.h"
#include "forms/runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Given arguments, the program is a command-line tool: no window, no start-up version check.
    const std::vector<std::string> arguments = cli::ProgramArguments();
    if (!arguments.empty()) return cli::RunCommandLine(arguments);

    forms::Initialize();
    const int exitCode = app::ProgramEntry();
    forms::RunExitList();
    return exitCode;
}
