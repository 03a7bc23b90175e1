#include "tests/cli/running_command.h"

#include <thread>

#include "tests/support/window_test_support.h"

namespace cli_test {
namespace {

constexpr DWORD kWindowPollMs = 5;

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }
    HANDLE* Put() {
        Reset();
        return &handle_;
    }
    void Reset() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// A pipe whose write end the child inherits and whose read end a thread of ours drains.
struct Pipe {
    Handle read;
    Handle write;
    bool Open() {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(read.Put(), write.Put(), &inheritable, 0)) return false;
        return SetHandleInformation(read.Get(), HANDLE_FLAG_INHERIT, 0) != FALSE;
    }
};

void Drain(HANDLE pipe, std::string& text) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0) text.append(buffer, got);
}

struct WindowSearch {
    DWORD processId;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

bool HasVisibleWindow(DWORD processId) {
    WindowSearch search{processId, false};
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

CommandRun RunVorlin(const std::string& arguments, DWORD timeoutMs) {
    CommandRun run;
    Pipe out, error;
    if (!out.Open() || !error.Open()) return run;

    const std::string folder = testing_support::ExecutableFolder();
    std::string commandLine = "\"" + folder + "\\vorlin.exe\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out.write.Get();
    startup.hStdError = error.write.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        return run;
    }
    run.started = true;
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    // Only the child holds the write ends now: the pipes end when it does.
    out.write.Reset();
    error.write.Reset();
    std::thread outReader(Drain, out.read.Get(), std::ref(run.out));
    std::thread errorReader(Drain, error.read.Get(), std::ref(run.error));

    const DWORD start = GetTickCount();
    for (;;) {
        if (HasVisibleWindow(process.dwProcessId)) run.showedWindow = true;
        if (WaitForSingleObject(processHandle.Get(), kWindowPollMs) == WAIT_OBJECT_0) {
            run.finished = true;
            break;
        }
        if (GetTickCount() - start > timeoutMs) {
            TerminateProcess(processHandle.Get(), 255);
            WaitForSingleObject(processHandle.Get(), 5000);
            break;
        }
    }
    GetExitCodeProcess(processHandle.Get(), &run.exitCode);
    outReader.join();
    errorReader.join();
    return run;
}

std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace cli_test
