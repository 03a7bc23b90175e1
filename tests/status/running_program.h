// The real program, started from the test's own folder and looked at from outside.
#pragma once

#include <windows.h>

#include <string>

namespace status_test {

class RunningProgram {
public:
    // Starts the named executable that lies next to the test executable.
    explicit RunningProgram(const char* exeName);
    // Closes the program if it still runs, and ends it if it does not go.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD Id() const { return info_.dwProcessId; }

    // The program's top-level window with this title, shown or not; nullptr when there is none.
    HWND FindWindowTitled(const char* title, bool mustBeVisible) const;
    HWND WaitForWindow(const char* title, bool mustBeVisible, DWORD timeoutMs) const;

    // True once the process has ended within the time; its exit code goes to *exitCode.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode) const;

private:
    PROCESS_INFORMATION info_{};
};

// A window anywhere below `root` with this control identifier.
HWND DescendantWithId(HWND root, int id);

}  // namespace status_test
