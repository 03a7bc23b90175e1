/*
 * Starts a process with CreateProcessA, optionally sending its standard output and error through
 * two pipes that background threads drain into strings until the child's write ends close.
 * ChildProcess owns the process handle and the read ends. On destruction it kills the child, joins
 * the readers and closes them. RunCommand builds on this: it polls every 5 ms both for a visible
 * window of the child and for its end, kills it with exit code 255 past the time limit, and
 * returns the exit code and the captured text.
 */
#include "tests/support/child_process.h"

#include "tests/support/window_finding.h"
#include "tests/support/window_test_support.h"

namespace testing_support {
namespace {

constexpr DWORD kEndTimeoutMs = 5000;
constexpr DWORD kWindowPollMs = 5;

void CloseIfOpen(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = nullptr;
}

// A pipe whose write end the child inherits and whose read end stays with us.
bool OpenPipe(HANDLE* read, HANDLE* write) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(read, write, &inheritable, 0)) return false;
    // The read end is made non-inheritable so that only the write end passes to the child.
    return SetHandleInformation(*read, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

void Drain(HANDLE pipe, std::string* text) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0) text->append(buffer, got);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments, const StartOptions& options) {
    // The path is quoted so a path with spaces stays one argument: C:\a b\x.exe with -v gives
    // "C:\a b\x.exe" -v.
    std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    HANDLE outWrite = nullptr, errorWrite = nullptr;
    if (options.captureOutput) {
        // If only the second pipe fails, the first read end stays in outRead_ and is closed by the
        // destructor through FinishReading.
        if (!OpenPipe(&outRead_, &outWrite) || !OpenPipe(&errorRead_, &errorWrite)) {
            problem_ = "cannot make the output pipes";
            CloseIfOpen(outWrite);
            CloseIfOpen(errorWrite);
            return;
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outWrite;
        startup.hStdError = errorWrite;
    }
    PROCESS_INFORMATION started{};
    // CreateProcessA may write into the command line, so it gets the string's own buffer. Handles
    // are inherited only when capturing.
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, options.captureOutput ? TRUE : FALSE, 0, nullptr,
                       options.folder.empty() ? nullptr : options.folder.c_str(), &startup, &started)) {
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        id_ = started.dwProcessId;
    } else {
        problem_ = "cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")";
    }
    // Only the child holds the write ends now: the pipes end when it does.
    CloseIfOpen(outWrite);
    CloseIfOpen(errorWrite);
    // Readers start only for a started child. Otherwise no one would ever close the write ends and
    // the reads would never end.
    if (options.captureOutput && Started()) {
        outReader_ = std::thread(Drain, outRead_, &out_);
        errorReader_ = std::thread(Drain, errorRead_, &error_);
    }
}

ChildProcess::~ChildProcess() {
    // The kill comes first so the pipes close and the reader threads, blocked in ReadFile until
    // then, can be joined.
    Kill();
    FinishReading();
    CloseIfOpen(process_);
}

std::optional<DWORD> ChildProcess::Wait(DWORD timeoutMs) const {
    // Nothing when the process never started, the wait timed out or the wait failed.
    if (!Started() || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

void ChildProcess::Kill(UINT exitCode) const {
    if (!Running()) return;
    TerminateProcess(process_, exitCode);
    WaitForSingleObject(process_, kEndTimeoutMs);
}

void ChildProcess::FinishReading() {
    if (outReader_.joinable()) outReader_.join();
    if (errorReader_.joinable()) errorReader_.join();
    CloseIfOpen(outRead_);
    CloseIfOpen(errorRead_);
}

const std::string& ChildProcess::Output() {
    // Before the end, the text read so far is returned and may still grow. After it, the join
    // waits until both pipes have closed.
    if (!Running()) FinishReading();
    return out_;
}

const std::string& ChildProcess::ErrorOutput() {
    if (!Running()) FinishReading();
    return error_;
}

std::string ProgramBeside(const std::string& name) {
    return ExecutableFolder() + "\\" + name;
}

CommandRun RunCommand(const std::string& program, const std::string& arguments, const std::string& folder,
                      DWORD timeoutMs) {
    CommandRun run;
    StartOptions options;
    options.folder = folder;
    options.captureOutput = true;
    ChildProcess child(program, arguments, options);
    if (!child.Started()) return run;
    run.started = true;
    WindowQuery shown;
    shown.processId = child.Id();
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        // Latched: once a window is seen it stays true.
        if (!run.showedWindow && TopWindow(shown) != nullptr) run.showedWindow = true;
        if (child.Wait(kWindowPollMs)) {
            run.finished = true;
            break;
        }
        if (GetTickCount64() - start > timeoutMs) {
            child.Kill(255);
            break;
        }
    }
    // After a kill the exit code is usually 255. If the process is still not gone after Kill's
    // five seconds, this reports STILL_ACTIVE.
    run.exitCode = child.Wait(0).value_or(STILL_ACTIVE);
    run.out = child.Output();
    run.error = child.ErrorOutput();
    return run;
}

}  // namespace testing_support
