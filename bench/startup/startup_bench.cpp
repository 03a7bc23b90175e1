// How long each program takes from CreateProcess until its window can be used: a visible
// top-level window of the new process that answers WM_NULL. The window is then closed with
// WM_CLOSE and the process waited for. The runs of all cases are interleaved, so that a slow
// moment of the machine falls on all of them alike. Run it through run_startup_bench.sh, which
// holds the site port's lock.
//   startup_bench.exe [rounds] [--only] [program.exe=none|refused|answers ...]
// Programs named after the rounds (in the launcher's directory, or a full path) are measured too,
// with the site as given: to compare a build with an earlier one, for instance. With --only, just
// those are.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/figures.h"
#include "tests/support/window_finding.h"
#include "tests/support/window_test_support.h"

namespace {

// SiteAddress uses this port on 127.0.0.1. It is served by VersionSite for the answering case and
// probed before any run and before each refused case.
constexpr u_short kSitePort = 47917;  // compiled into vorlin_testsite
// Counted from before the process is created. The 30 s in RunOnce's problem text comes from this
// value.
constexpr DWORD kRunLimitMs = 30000;
// The class of system dialogs and message boxes. A run whose first answering window has this class
// counts as a failure.
constexpr const char* kDialogClass = "#32770";

// The order matches kSiteWords and kSiteTexts, and CaseFromArgument casts a word's index to Site,
// so the three lists must stay in step.
enum class Site { None, Refused, AnswersAtOnce };

struct Case {
    std::string label;
    std::string program;
    Site site;
};

const char* const kSiteWords[] = {"none", "refused", "answers"};
const char* const kSiteTexts[] = {"", ", site port refused", ", site answers \"1.7\""};

// The position of each case matters, because kControlsFloor and kControlsLibrariesFloor index into
// this list.
std::vector<Case> StandardCases() {
    return {
        {"bare window", "bench_bare_window.exe", Site::None},
        {"bare window + OLE, controls, GDI+, WinINet", "bench_bare_window_libraries.exe", Site::None},
        {"27 controls built bare", "bench_bare_controls.exe", Site::None},
        {"27 controls built bare + the same libraries", "bench_bare_controls_libraries.exe", Site::None},
        {"vorlin.exe, site host does not resolve", "vorlin.exe", Site::None},
        {"vorlin_testsite.exe, site port refused", "vorlin_testsite.exe", Site::Refused},
        {"vorlin_testsite.exe, site answers \"1.7\"", "vorlin_testsite.exe", Site::AnswersAtOnce},
    };
}
// Indexes of the floors the program is measured against.
constexpr std::size_t kControlsFloor = 2;
// With --only these cases are absent, and floorOf then gives 0, so both ratio columns print 0.
constexpr std::size_t kControlsLibrariesFloor = 3;

// "program.exe=refused" and the like; nothing for anything else.
std::optional<Case> CaseFromArgument(const std::string& argument) {
    // The last '=' is used, so a path holding '=' still splits at the site word. An '=' in the
    // first place leaves no program name and is refused.
    const std::size_t equals = argument.rfind('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    const std::string word = argument.substr(equals + 1);
    for (int site = 0; site < 3; ++site) {
        if (word != kSiteWords[site]) continue;
        const std::string program = argument.substr(0, equals);
        // With no slash, npos plus one wraps to 0 and the whole name is kept. For example
        // C:\old\vorlin.exe=refused gives the label "vorlin.exe, site port refused".
        const std::string name = program.substr(program.find_last_of("\\/") + 1);
        return Case{name + kSiteTexts[site], program, static_cast<Site>(site)};
    }
    return std::nullopt;
}

// The trailing backslash lets a bare file name be appended. RunOnce also uses this as the child's
// working folder.
std::string ProgramDirectory() {
    return testing_support::ExecutableFolder() + "\\";
}

sockaddr_in SiteAddress() {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(kSitePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Owns one socket.
class Socket {
public:
    // Closes the socket once, when it goes out of scope. Copying is deleted, so no second owner
    // could close it again.
    explicit Socket(SOCKET handle = INVALID_SOCKET) : handle_(handle) {}
    ~Socket() {
        if (handle_ != INVALID_SOCKET) closesocket(handle_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_SOCKET; }

private:
    SOCKET handle_;
};

bool SomethingListensOnSitePort() {
    Socket probe(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr_in address = SiteAddress();
    // A successful connect means a listener exists. If socket() fails, this reports that nothing
    // listens.
    return probe.valid() && connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The stand-in site: answers every GET with "1.7" at once. Served from the launcher's own wait
// loop, so that no thread of the launcher competes with the program.
class VersionSite {
public:
    bool Open() {
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (listener_ == INVALID_SOCKET) return false;
        const BOOL reuse = TRUE;
        // Lets each round bind the port again right after the previous round's listener closed,
        // while old connections may still hold the address.
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof reuse);
        const sockaddr_in address = SiteAddress();
        return bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               listen(listener_, 8) == 0;
    }
    ~VersionSite() {
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
    }
    VersionSite() = default;
    VersionSite(const VersionSite&) = delete;
    VersionSite& operator=(const VersionSite&) = delete;

    // Waits up to waitMs for a connection and answers it.
    void ServeFor(int waitMs) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener_, &readable);
        timeval timeout = {0, waitMs * 1000};
        // The first argument is ignored by Winsock. RunOnce passes 1, so each pass waits at most 1
        // ms, and it returns without accepting on a timeout or an error.
        if (select(0, &readable, nullptr, nullptr, &timeout) != 1) return;
        Socket client(accept(listener_, nullptr, nullptr));
        if (!client.valid()) return;
        // A client that never finishes its headers then fails recv after 2 s, instead of holding
        // the launcher's wait loop.
        const DWORD receiveTimeoutMs = 2000;
        setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&receiveTimeoutMs),
                   sizeof receiveTimeoutMs);
        std::string request;
        char chunk[512];
        // Reads only up to the blank line that ends the HTTP headers. A closed or failed
        // connection returns without answering and is not counted.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = recv(client.get(), chunk, sizeof chunk, 0);
            if (got <= 0) return;
            request.append(chunk, static_cast<std::size_t>(got));
        }
        // The Content-Length of 3 matches the three-byte body. Subtracting one from sizeof keeps
        // the terminating NUL from being sent.
        static const char kAnswer[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\n1.7";
        send(client.get(), kAnswer, static_cast<int>(sizeof kAnswer - 1), 0);
        // Marks the end of the answer for the client before the socket closes at the end of the
        // scope.
        shutdown(client.get(), SD_SEND);
        ++served_;
    }
    int Served() const { return served_; }

private:
    SOCKET listener_ = INVALID_SOCKET;
    int served_ = 0;
};

struct Outcome {
    std::optional<double> usableMs;  // nothing when the run failed
    std::string problem;
};

// A program name holding a slash, backslash or colon is used as a path; any other name is taken
// from the launcher's directory. The clock starts before the process is created, so process
// creation is part of the time. The loop is done when a top-level window answers WM_NULL within 1
// s. SMTO_ABORTIFHUNG makes a hung window fail at once. Between polls the loop serves the site for
// up to 1 ms or sleeps 1 ms.
Outcome RunOnce(const Case& which, VersionSite* site) {
    const bool fullPath = which.program.find_first_of("\\/:") != std::string::npos;
    const std::string path = fullPath ? which.program : ProgramDirectory() + which.program;
    testing_support::StartOptions options;
    options.folder = ProgramDirectory();
    const double start = testing_support::WallMilliseconds();
    const testing_support::ChildProcess process(path, "", options);
    if (!process.Started()) return {std::nullopt, process.Problem()};
    Outcome outcome;
    HWND window = nullptr;
    while (testing_support::WallMilliseconds() - start < kRunLimitMs) {
        window = testing_support::TopWindow(process.Id(), nullptr);
        DWORD_PTR answer = 0;
        if (window != nullptr && SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer)) {
            outcome.usableMs = testing_support::WallMilliseconds() - start;
            break;
        }
        // A process that has ended stops the polling at once. The problem then reads "ended
        // without a window".
        if (!process.Running()) break;
        if (site != nullptr) {
            site->ServeFor(1);
        } else {
            Sleep(1);
        }
    }
    if (!outcome.usableMs) {
        outcome.problem = process.Running() ? "no usable window within 30 s" : "ended without a window";
    } else {
        char className[64] = {};
        GetClassNameA(window, className, sizeof className);
        // A message box answers WM_NULL as well, so the measured time is discarded when it comes
        // up in place of the main window.
        if (std::strcmp(className, kDialogClass) == 0) {
            outcome.usableMs.reset();
            outcome.problem = "a message box came up instead of the main window";
        }
    }
    // Posted to whichever window was found, a dialog included. Without a window, the run relies on
    // the wait and the kill.
    if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
    // A process still running after 10 s is killed with exit code 1. Its time is dropped even if
    // its window had answered, and an earlier problem is kept.
    if (!process.Wait(10000)) {
        process.Kill(1);
        if (outcome.problem.empty()) outcome.problem = "did not end within 10 s of WM_CLOSE";
        outcome.usableMs.reset();
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    // Because of std::max, "0" and non-numeric text give one round; with no argument there are 15.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // --only counts only as the second argument. Named programs then start at the third argument
    // instead of the second.
    const bool onlyNamed = argc > 2 && std::strcmp(argv[2], "--only") == 0;
    std::vector<Case> cases = onlyNamed ? std::vector<Case>() : StandardCases();
    for (int index = onlyNamed ? 3 : 2; index < argc; ++index) {
        const std::optional<Case> extra = CaseFromArgument(argv[index]);
        if (!extra) {
            std::fprintf(stderr, "startup_bench: \"%s\" is not program.exe=none|refused|answers\n", argv[index]);
            return 2;
        }
        cases.push_back(*extra);
    }
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0) {
        std::fprintf(stderr, "startup_bench: no sockets\n");
        return 1;
    }
    // A listener here would answer the refused cases and keep VersionSite from binding, so the run
    // stops before anything is measured.
    if (SomethingListensOnSitePort()) {
        std::fprintf(stderr, "startup_bench: something answers on 127.0.0.1:%u; stop it first\n", kSitePort);
        return 1;
    }
    const std::size_t caseCount = cases.size();
    std::vector<std::vector<double>> samples(caseCount);
    std::vector<int> failures(caseCount, 0);
    std::vector<int> served(caseCount, 0);
    // Every round runs each case once in list order, so each case's samples are spread over the
    // whole run.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t index = 0; index < caseCount; ++index) {
            const Case& which = cases[index];
            // Made anew for each run and destroyed at the end of the iteration. That closes the
            // listener, so a following refused case finds the port closed.
            std::optional<VersionSite> site;
            if (which.site == Site::AnswersAtOnce) {
                site.emplace();
                if (!site->Open()) {
                    std::fprintf(stderr, "startup_bench: cannot listen on 127.0.0.1:%u\n", kSitePort);
                    return 1;
                }
            } else if (which.site == Site::Refused && SomethingListensOnSitePort()) {
                std::fprintf(stderr, "startup_bench: 127.0.0.1:%u should refuse but answers\n", kSitePort);
                return 1;
            }
            const Outcome outcome = RunOnce(which, site ? &*site : nullptr);
            if (site) served[index] += site->Served();
            if (outcome.usableMs) {
                samples[index].push_back(*outcome.usableMs);
            } else {
                ++failures[index];
                std::fprintf(stderr, "round %d, %s: %s\n", round + 1, which.label.c_str(), outcome.problem.c_str());
            }
        }
    }

    std::printf("Start-up until the window answers WM_NULL, %d interleaved rounds (ms)\n", rounds);
    std::printf("%-52s %4s %8s %8s %8s %8s %8s\n", "", "runs", "median", "min", "max", "x ctl", "x ctl+lib");
    // Median of a floor case, or 0 with --only or when that floor had no successful run. For
    // example, a median of 120 ms over a 100 ms floor prints 1.20.
    const auto floorOf = [&](std::size_t index) {
        return onlyNamed || samples[index].empty() ? 0.0 : testing_support::SpreadOf(samples[index]).median;
    };
    const double controlsFloor = floorOf(kControlsFloor);
    const double librariesFloor = floorOf(kControlsLibrariesFloor);
    for (std::size_t index = 0; index < caseCount; ++index) {
        // A case with no successful runs prints 0 runs and no figures, but its failures still
        // count for the exit status.
        if (samples[index].empty()) {
            std::printf("%-52s %4d  (every run failed)\n", cases[index].label.c_str(), 0);
            continue;
        }
        const testing_support::Spread spread = testing_support::SpreadOf(samples[index]);
        std::printf("%-52s %4zu %8.1f %8.1f %8.1f %8.2f %8.2f", cases[index].label.c_str(), samples[index].size(),
                    spread.median, spread.min, spread.max, controlsFloor > 0.0 ? spread.median / controlsFloor : 0.0,
                    librariesFloor > 0.0 ? spread.median / librariesFloor : 0.0);
        if (failures[index] > 0) std::printf("  (%d failed)", failures[index]);
        if (cases[index].site == Site::AnswersAtOnce) std::printf("  (%d requests served)", served[index]);
        std::printf("\n");
    }
    std::printf("x ctl: median over the 27 controls built bare, the goal being 1.1 or less; x ctl+lib: over the same\n"
                "controls after the libraries the program starts.\n");
    WSACleanup();
    // Any failed run, even in a case with other good runs, makes the exit status 1.
    int failed = 0;
    for (int count : failures) failed += count;
    return failed == 0 ? 0 : 1;
}
