// The command line split into arguments the way Windows programs split theirs.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Splits a whole command line, the program's name first. In the name, quotes only group. After
// it, blanks and tabs outside quotes separate arguments; 2n backslashes before a quote give n
// backslashes and the quote groups; 2n+1 give n backslashes and a literal quote; "" inside quotes
// gives a literal quote; other backslashes are kept as they are. The line is stepped a character
// at a time in the system code page, so a GBK trail byte with the value of '\' is never taken
// for a backslash.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// This process's arguments, its program name left out (program_arguments.cpp: the system's line).
std::vector<std::string> ProgramArguments();

}  // namespace cli
