// Finding top-level windows of this or another process by owner, class and title, and waiting
// for them to appear.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

struct WindowQuery {
    DWORD processId = 0;             // 0: any process
    const char* className = nullptr;  // nullptr: any class
    const char* title = nullptr;      // code page 936, the whole title; nullptr: any title
    bool visibleOnly = true;
    bool unownedOnly = false;  // leaves out windows that have an owner (dialogs, tool windows)
};

// The matching top-level windows, in z-order (topmost first).
std::vector<HWND> TopWindows(const WindowQuery& query);
// The first of them; nullptr when there is none.
HWND TopWindow(const WindowQuery& query);
// The first visible top-level window of the process with this class and title (nullptr: any).
HWND TopWindow(DWORD processId, const char* className, const char* title = nullptr);
// Waits for one, dispatching this thread's messages meanwhile; nullptr when the time ran out or
// the process `givesUp` (if given) ended first.
HWND WaitForTopWindow(const WindowQuery& query, DWORD timeoutMs, HANDLE givesUp = nullptr);

// The visible top-level dialog windows (#32770) of a process.
std::vector<HWND> VisibleDialogs(DWORD processId);

}  // namespace testing_support
