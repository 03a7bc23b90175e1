// The program's exit codes when it runs a command.
#pragma once

namespace cli {

constexpr int kExitDone = 0;               // everything asked was written (or the usage was shown)
constexpr int kExitNotWritten = 1;         // a file or folder could not be written
constexpr int kExitBadCommandLine = 2;     // the command line asks for nothing that can be done

}  // namespace cli
