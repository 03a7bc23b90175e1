// This process's arguments: the system's command line, split as Windows programs split theirs.
#include <windows.h>

#include "cli/argument_split.h"

namespace cli {

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> arguments = SplitCommandLine(GetCommandLineA());
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

}  // namespace cli
