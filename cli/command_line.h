// The program run from the command line: no window, output on the console it was started from.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Runs what the arguments (the program's name left out, at least one) ask for and returns the
// process's exit code. Opens no window and shows no message box.
int RunCommandLine(const std::vector<std::string>& arguments);

// The same with whatever letter source for captions is installed already (compose::
// InstallGlyphSource): RunCommandLine installs the system's fonts first, tests install their own.
int RunCommandLineWithInstalledLetters(const std::vector<std::string>& arguments);

}  // namespace cli
