// vorlin.exe started with arguments, its standard output and error read through pipes.
#pragma once

#include <windows.h>

#include <string>

namespace cli_test {

struct CommandRun {
    bool started = false;
    bool finished = false;      // ended by itself within the time given
    DWORD exitCode = 0;
    std::string out;            // standard output, as written (GBK)
    std::string error;          // standard error
    bool showedWindow = false;  // a visible top-level window of the process was seen while it ran
};

// Runs `vorlin.exe ARGUMENTS` from the test's folder (the build tree) and waits for it, watching
// for windows of the process all the while. A run that does not end in time is ended.
CommandRun RunVorlin(const std::string& arguments, DWORD timeoutMs = 600000);

// The first line of a text, without its line end.
std::string FirstLine(const std::string& text);

}  // namespace cli_test
