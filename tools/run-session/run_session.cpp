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

#include <string>

namespace {

constexpr DWORD kWindowTimeoutMs = 60000;
constexpr DWORD kSettleTimeoutMs = 10000;
constexpr DWORD kCloseTimeoutMs = 30000;
constexpr DWORD kPollMs = 100;

enum ExitStatus { kClosed = 0, kCannotStart = 1, kNoWindow = 2, kEndedEarly = 3, kDidNotClose = 4 };

// The process and thread handles that CreateProcess hands over, closed once.
class StartedProcess {
public:
    explicit StartedProcess(const PROCESS_INFORMATION& info) : info_(info) {}
    ~StartedProcess() {
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    HANDLE Handle() const { return info_.hProcess; }
    DWORD Id() const { return info_.dwProcessId; }
    bool Ended(DWORD waitMs) const { return WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_;
};

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Say(const std::string& line) { Write(STD_OUTPUT_HANDLE, line + "\n"); }
void Complain(const std::string& line) { Write(STD_ERROR_HANDLE, "run_session: " + line + "\n"); }

std::string Quoted(const char* argument) {
    return std::string("\"") + argument + "\"";
}

std::string CommandLine(int count, char** arguments) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ' ';
        line += Quoted(arguments[i]);
    }
    return line;
}

struct WindowSearch {
    DWORD processId;
    const char* title;
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM searchAddress) {
    auto* search = reinterpret_cast<WindowSearch*>(searchAddress);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) {
        return TRUE;
    }
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (lstrcmpA(title, search->title) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

HWND ShownWindow(const StartedProcess& process, const char* title) {
    WindowSearch search = {process.Id(), title, nullptr};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for the window; nullptr when the program ended or the time ran out first.
HWND WaitForWindow(const StartedProcess& process, const char* title) {
    const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
    while (GetTickCount64() < deadline) {
        if (HWND window = ShownWindow(process, title)) return window;
        if (process.Ended(kPollMs)) return nullptr;
    }
    return ShownWindow(process, title);
}

// Until the program waits for input with nothing left to do, its first paint included.
void WaitUntilSettled(const StartedProcess& process, HWND window) {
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
    std::string commandLine = CommandLine(count, arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        Complain("cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
        return kCannotStart;
    }
    const StartedProcess process(info);

    const HWND window = WaitForWindow(process, title);
    if (window == nullptr) {
        if (process.Ended(0)) {
            Complain("the program ended with exit code " + std::to_string(process.ExitCode()) +
                     " before it showed its window");
            return kEndedEarly;
        }
        Complain("no window of the program appeared within " + std::to_string(kWindowTimeoutMs / 1000) +
                 " s; ending it");
        TerminateProcess(process.Handle(), 1);
        return kNoWindow;
    }
    WaitUntilSettled(process, window);
    ReportWindow(window);

    WaitForCloseRequest();
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process.Ended(kCloseTimeoutMs)) {
        Complain("the program did not end within " + std::to_string(kCloseTimeoutMs / 1000) +
                 " s of closing its window; ending it");
        TerminateProcess(process.Handle(), 1);
        return kDidNotClose;
    }
    Say("closed " + std::to_string(process.ExitCode()));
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
