// Starts a program and later closes it the way a user does, for scripts/run on a screen that
// nobody looks at:
//   run_session.exe TITLE PROGRAM [ARGUMENT...]
// starts PROGRAM, waits until it shows a window titled TITLE and has settled, writes
// "window LEFT TOP WIDTH HEIGHT" (screen pixels) on standard output, then waits for a line or the
// end of standard input and sends that window WM_CLOSE, so the program shuts down on its own path.
// Exit status: 0 the program ended after the close ("closed EXITCODE" on standard output);
// 1 bad arguments or the program did not start; 2 no such window came; 3 the program ended before
// showing it; 4 it did not end after the close. In cases 2 and 4 the program is terminated.
#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/window_finding.h"

namespace {

constexpr DWORD kWindowTimeoutMs = 60000;
constexpr DWORD kSettleTimeoutMs = 10000;
constexpr DWORD kCloseTimeoutMs = 30000;

enum ExitStatus { kClosed = 0, kCannotStart = 1, kNoWindow = 2, kEndedEarly = 3, kDidNotClose = 4 };

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Say(const std::string& line) { Write(STD_OUTPUT_HANDLE, line + "\n"); }
void Complain(const std::string& line) { Write(STD_ERROR_HANDLE, "run_session: " + line + "\n"); }

std::string Quoted(const char* argument) {
    return std::string("\"") + argument + "\"";
}

std::string Arguments(int count, char** arguments) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ' ';
        line += Quoted(arguments[i]);
    }
    return line;
}

// Waits for the window; nullptr when the program ended or the time ran out first.
HWND WaitForWindow(const testing_support::ChildProcess& process, const char* title) {
    testing_support::WindowQuery query;
    query.processId = process.Id();
    query.title = title;
    query.unownedOnly = true;
    return testing_support::WaitForTopWindow(query, kWindowTimeoutMs, process.Handle());
}

// Until the program waits for input with nothing left to do, its first paint included.
void WaitUntilSettled(const testing_support::ChildProcess& process, HWND window) {
    WaitForInputIdle(process.Handle(), kSettleTimeoutMs);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSettleTimeoutMs, &ignored);
}

void ReportWindow(HWND window) {
    RECT area = {};
    GetWindowRect(window, &area);
    Say("window " + std::to_string(area.left) + " " + std::to_string(area.top) + " " +
        std::to_string(area.right - area.left) + " " + std::to_string(area.bottom - area.top));
}

// Returns at a line break or at the end of the input (the caller has gone away).
void WaitForCloseRequest() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char c = 0;
    DWORD read = 0;
    while (ReadFile(input, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
    }
}

int Run(const char* title, int count, char** arguments) {
    testing_support::ChildProcess process(arguments[0], Arguments(count - 1, arguments + 1));
    if (!process.Started()) {
        Complain(process.Problem());
        return kCannotStart;
    }

    const HWND window = WaitForWindow(process, title);
    if (window == nullptr) {
        if (const std::optional<DWORD> exitCode = process.Wait(0)) {
            Complain("the program ended with exit code " + std::to_string(*exitCode) + " before it showed its window");
            return kEndedEarly;
        }
        Complain("no window of the program appeared within " + std::to_string(kWindowTimeoutMs / 1000) +
                 " s; ending it");
        process.Kill(1);
        return kNoWindow;
    }
    WaitUntilSettled(process, window);
    ReportWindow(window);

    WaitForCloseRequest();
    PostMessageA(window, WM_CLOSE, 0, 0);
    const std::optional<DWORD> exitCode = process.Wait(kCloseTimeoutMs);
    if (!exitCode) {
        Complain("the program did not end within " + std::to_string(kCloseTimeoutMs / 1000) +
                 " s of closing its window; ending it");
        process.Kill(1);
        return kDidNotClose;
    }
    Say("closed " + std::to_string(*exitCode));
    return kClosed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        Complain("usage: run_session.exe TITLE PROGRAM [ARGUMENT...]");
        return kCannotStart;
    }
    return Run(argv[1], argc - 2, argv + 2);
}
