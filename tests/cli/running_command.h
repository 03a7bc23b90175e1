// vorlin.exe started with arguments, its standard output and error read through pipes.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace cli_test {

using testing_support::CommandRun;
using testing_support::NamesIn;
using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;
using testing_support::WriteFileBytes;

// Runs `vorlin.exe ARGUMENTS` from the test's folder (the build tree) and waits for it, watching
// for windows of the process all the while. A run that does not end in time is ended.
CommandRun RunVorlin(const std::string& arguments, DWORD timeoutMs = 600000);

// The first line of a text, without its line end.
std::string FirstLine(const std::string& text);

}  // namespace cli_test
