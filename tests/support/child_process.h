// Another program started by a test, a benchmark or a tool, and waited for with a time limit.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <thread>

namespace testing_support {

struct StartOptions {
    std::string folder;          // the working folder; empty: this process's
    bool captureOutput = false;  // standard output and error read through pipes
};

// A started process. Destroying it ends the process if it still runs.
class ChildProcess {
public:
    // Starts `program` (a path) with the arguments, quoted as the program needs them.
    ChildProcess(const std::string& program, const std::string& arguments, const StartOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Why it did not start; empty when it did.
    const std::string& Problem() const { return problem_; }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }
    bool Running() const { return Started() && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    // The exit code once it has ended, or nothing when it still runs after the time.
    std::optional<DWORD> Wait(DWORD timeoutMs) const;
    // Ends it at once with this exit code and waits until it has gone.
    void Kill(UINT exitCode = 99) const;

    // With captureOutput: all that it wrote, once it has ended (waits for the pipes to close).
    const std::string& Output();
    const std::string& ErrorOutput();

private:
    void FinishReading();

    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::string problem_;
    std::string out_, error_;
    HANDLE outRead_ = nullptr, errorRead_ = nullptr;
    std::thread outReader_, errorReader_;
};

// The path of a program beside the running executable (in the build tree).
std::string ProgramBeside(const std::string& name);

// A command run to its end.
struct CommandRun {
    bool started = false;
    bool finished = false;      // ended by itself within the time given
    DWORD exitCode = 0;
    std::string out;            // standard output, as written
    std::string error;          // standard error
    bool showedWindow = false;  // a visible top-level window of the process was seen while it ran
};

// Runs the program from `folder` with its output read through pipes and waits for it, watching
// for windows of the process all the while. A run that does not end in time is ended.
CommandRun RunCommand(const std::string& program, const std::string& arguments, const std::string& folder,
                      DWORD timeoutMs);

}  // namespace testing_support
