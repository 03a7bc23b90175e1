// --export: every recipe written to one folder, on every core of the machine.
#pragma once

#include "cli/console_output.h"
#include "cli/options.h"

namespace cli {

// Creates the folder and its parents, then writes DIR\E00-G00-F00.png … DIR\E29-G10-F22.png
// (extension per format), replacing files of those names. Worker threads take recipes from a
// shared counter while this thread shows the progress in place. The first file that cannot be
// written stops the export; returns the exit code.
int RunExport(const ExportRequest& request, ConsoleOutput& console);

}  // namespace cli
