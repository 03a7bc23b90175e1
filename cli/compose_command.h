// --compose: one recipe written to one file.
#pragma once

#include "cli/console_output.h"
#include "cli/options.h"

namespace cli {

// Composes the recipe, encodes it in the format the file's extension asks for and writes the file
// whole; returns the exit code.
int RunCompose(const ComposeRequest& request, ConsoleOutput& console);

}  // namespace cli
