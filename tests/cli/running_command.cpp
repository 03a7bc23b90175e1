/*
 * Starts vorlin.exe from the folder holding the test executable, using that folder as its working
 * folder, and cuts command output down to its first line.
 */
#include "tests/cli/running_command.h"

#include "tests/support/window_test_support.h"

namespace cli_test {

CommandRun RunVorlin(const std::string& arguments, DWORD timeoutMs) {
    const std::string folder = testing_support::ExecutableFolder();
    return testing_support::RunCommand(folder + "\\vorlin.exe", arguments, folder, timeoutMs);
}

std::string FirstLine(const std::string& text) {
    // A CRLF end stops at the carriage return, so "ok\r\nnext" gives "ok".
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace cli_test
