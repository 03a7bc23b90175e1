/*
 * Starts an executable from the test's own folder and inspects it only from outside, through
 * window enumeration: top-level windows are matched by owning process and title, and child
 * controls by identifier. WaitForWindow polls FindWindowTitled until the window appears, the time
 * runs out or the process ends. The destructor shuts a still-running process down in stages, and
 * only terminates it when the polite rounds fail.
 */
#include "tests/status/running_program.h"

#include <stdexcept>

namespace status_test {
namespace {

// Cuts the test executable's path at its last separator; the result serves both as the program's
// folder and as its working directory.
std::string OwnFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/"));
}

struct TitleSearch {
    DWORD processId;
    const char* title;
    bool mustBeVisible;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match; when nothing matches, found keeps the
// nullptr it was given.
BOOL CALLBACK MatchTitle(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<TitleSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || (search->mustBeVisible && !IsWindowVisible(window))) return TRUE;
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (std::string(title) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

struct IdSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<IdSearch*>(context);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

// Answers a box of the process with OK and asks any other shown window of it to close.
BOOL CALLBACK AnswerOrClose(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != static_cast<DWORD>(processId) || !IsWindowVisible(window)) return TRUE;
    char kind[64] = {};
    GetClassNameA(window, kind, sizeof kind);
    // Message boxes use the system dialog class "#32770", so they get OK; everything else of the
    // process gets WM_CLOSE.
    if (std::string(kind) == "#32770") {
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    } else {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

}  // namespace

RunningProgram::RunningProgram(const char* exeName) {
    const std::string path = OwnFolder() + "\\" + exeName;
    std::string commandLine = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // The command line is a writable copy because CreateProcessA may modify it, and the quotes
    // keep a path with spaces as one argument.
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, OwnFolder().c_str(),
                        &startup, &info_)) {
        throw std::runtime_error("cannot start " + path);
    }
}

RunningProgram::~RunningProgram() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        // Boxes first (their OK), then the main window; only if that fails, end it.
        for (int round = 0; round < 50 && WaitForSingleObject(info_.hProcess, 100) == WAIT_TIMEOUT; ++round) {
            EnumWindows(AnswerOrClose, static_cast<LPARAM>(info_.dwProcessId));
        }
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            // Exit code 99 marks a forced end; the following wait lets the process actually go
            // before its handles are closed.
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

HWND RunningProgram::FindWindowTitled(const char* title, bool mustBeVisible) const {
    TitleSearch search{info_.dwProcessId, title, mustBeVisible, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::WaitForWindow(const char* title, bool mustBeVisible, DWORD timeoutMs) const {
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (true) {
        if (HWND window = FindWindowTitled(title, mustBeVisible)) return window;
        // Checking for a finished process means a program that died early does not hold the caller
        // for the full timeout.
        if (GetTickCount64() >= until || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
        Sleep(10);
    }
}

bool RunningProgram::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(info_.hProcess, exitCode);
    return true;
}

// EnumChildWindows visits every descendant, not only direct children, and the first match in
// enumeration order wins.
HWND DescendantWithId(HWND root, int id) {
    IdSearch search{id, nullptr};
    EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace status_test
