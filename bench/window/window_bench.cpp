// Figures of the main window's sharing features in the running program: the zoom window's
// repaint, a copy at 512 px and copies of a moving emoticon, the main window's answers while the
// zoom window plays a motion, timed on the program's own thread by the spy library, and the
// program's memory before and after a thousand copies and a thousand random picks.
// Run by hand: tools/wine-run BUILD_DIR BUILD_DIR/bench_window.exe [rounds]
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "compose/emoticon/motion.h"
#include "mainwindow/command_ids.h"
#include "tests/window_e2e/sharing_session.h"
#include "tests/support/figures.h"

namespace {

using window_e2e::SharingSession;

constexpr int kTimedRounds = 200;
constexpr int kDefaultLoadRounds = 1000;

struct Memory {
    double privateMb = 0;
    double workingSetMb = 0;
    int threads = 0;
};

int ThreadsOf(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == processId;
    }
    CloseHandle(snapshot);
    return count;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

// Wine leaves PrivateUsage at 0: the private bytes are summed from the committed private regions.
double CommittedPrivateMb(HANDLE process) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        if (region.RegionSize == 0) break;
    }
    return static_cast<double>(total) / kMegabyte;
}

Memory MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    Memory memory;
    memory.privateMb = CommittedPrivateMb(process);
    memory.threads = ThreadsOf(GetProcessId(process));
    if (GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
        memory.workingSetMb = static_cast<double>(counters.WorkingSetSize) / kMegabyte;
    }
    return memory;
}

void PrintMemory(const char* when, const Memory& memory) {
    std::printf("%-44s private %8.2f MB  working set %8.2f MB  threads %d\n", when, memory.privateMb,
                memory.workingSetMb, memory.threads);
}

// The notices answered on the way, by text, beside the production animation's own.
using NoticeCounts = std::map<std::string, int>;

// Sends a command from outside and waits for it to be handled, answering the production
// animation's notice whenever it holds the window (commands wait while it is up).
bool RunCommand(SharingSession& session, int command, NoticeCounts* otherNotices = nullptr) {
    for (const testing_support::SeenBox& notice : session.Program().Notices()) {
        if (otherNotices != nullptr && notice.text != testing_support::kDoneText) ++(*otherNotices)[notice.text];
        session.Program().Answer(notice.window, IDOK);
    }
    if (!session.Program().WaitUntilSettled(5000)) return false;
    return testing_support::SendBounded(session.Main(), WM_COMMAND, MAKEWPARAM(command, 0), 0) != -1;
}

// Copies from outside and times until the clipboard has changed (milliseconds).
std::vector<double> CopyToClipboard(SharingSession& session, int rounds) {
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        // Let the previous copy's worker finish first.
        testing_support::PumpMessages(20);
        const DWORD before = GetClipboardSequenceNumber();
        const auto start = std::chrono::steady_clock::now();
        PostMessageA(session.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kCopyPicture, 0), 0);
        while (GetClipboardSequenceNumber() == before) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return samples;
        }
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return samples;
}

// Runs the command `rounds` times; prints the memory at every quarter.
void LoadWith(SharingSession& session, int command, int rounds, const char* name, NoticeCounts* otherNotices) {
    int failed = 0;
    for (int round = 1; round <= rounds; ++round) {
        failed += !RunCommand(session, command, otherNotices);
        if (round % std::max(1, rounds / 4) == 0 || round == rounds) {
            char label[96];
            std::snprintf(label, sizeof(label), "after %d %s", round, name);
            session.Program().FinishAnimation();
            PrintMemory(label, MemoryOf(session.Program().Process()));
        }
    }
    if (failed > 0) std::printf("  %d of the %d commands were not answered\n", failed, rounds);
}

}  // namespace

int main(int argc, char** argv) {
    const int loadRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultLoadRounds;
    SharingSession session;
    if (!session.Ready()) {
        std::printf("the program did not start: %s\n", session.Problem().c_str());
        return 1;
    }
    if (!session.ShowRecipe(compose::Recipe{7, 3, 12})) {
        std::printf("the first preview did not come\n");
        return 1;
    }

    // The zoom window's repaint (InvalidateRect + UpdateWindow on the program's thread).
    RunCommand(session, mainwindow::kZoomWindow);
    HWND zoom = nullptr;
    testing_support::PumpUntil([&] { return (zoom = session.ZoomWindow()) != nullptr; }, 3000);
    if (zoom == nullptr) {
        std::printf("no zoom window\n");
    } else {
        testing_support::PrintSpread("zoom window repaint (in the program)", session.Spy().TimeRepaints(zoom, kTimedRounds));
        RunCommand(session, mainwindow::kZoomWindow);
    }

    // A copy at 512 px: how long the command holds the program's thread, and how long until the
    // clipboard holds the picture (the composition and the clipboard work run on a worker thread).
    RunCommand(session, mainwindow::CommandOfOutputSize(512));
    testing_support::PrintSpread("copy at 512 px: GUI thread held",
                session.Spy().TimeCommands(session.Main(), mainwindow::kCopyPicture, kTimedRounds));
    testing_support::PrintSpread("copy at 512 px: until the clipboard changed", CopyToClipboard(session, kTimedRounds / 4));
    RunCommand(session, mainwindow::CommandOfOutputSize(mainwindow::kDefaultOutputSize));
    testing_support::PrintSpread("copy at 120 px: until the clipboard changed", CopyToClipboard(session, kTimedRounds / 4));

    // A moving emoticon: its GIF is made and written as a file before the clipboard changes.
    RunCommand(session, mainwindow::CommandOfMotion(static_cast<int>(compose::Motion::Hop)));
    testing_support::PrintSpread("copy M04 at 120 px: until the clipboard changed", CopyToClipboard(session, kTimedRounds / 4));
    RunCommand(session, mainwindow::CommandOfOutputSize(240));
    testing_support::PrintSpread("copy M04 at 240 px: until the clipboard changed", CopyToClipboard(session, kTimedRounds / 4));
    RunCommand(session, mainwindow::CommandOfOutputSize(mainwindow::kDefaultOutputSize));

    // The zoom window playing the motion: opening it makes its frames on the program's thread; while
    // it plays, how long the main window takes to answer another program.
    testing_support::PrintSpread("zoom window M04 open/close (in the program)",
                session.Spy().TimeCommands(session.Main(), mainwindow::kZoomWindow, 20));
    RunCommand(session, mainwindow::kZoomWindow);
    if (testing_support::PumpUntil([&] { return session.ZoomWindow() != nullptr; }, 3000)) {
        std::vector<double> answers;
        for (int round = 0; round < kTimedRounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            if (testing_support::SendBounded(session.Main(), WM_NULL) == -1) break;
            answers.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            Sleep(7);
        }
        testing_support::PrintSpread("main window answers while the zoom plays", answers);
        RunCommand(session, mainwindow::kZoomWindow);
    }
    RunCommand(session, mainwindow::CommandOfMotion(0));

    // Memory: flat after warming up is the goal.
    PrintMemory("before the load", MemoryOf(session.Program().Process()));
    NoticeCounts otherNotices;
    LoadWith(session, mainwindow::kCopyPicture, loadRounds, "copies at 120 px", &otherNotices);
    LoadWith(session, mainwindow::kRandomRecipe, loadRounds, "random picks", &otherNotices);
    for (const auto& [text, count] : otherNotices) std::printf("notice %dx: %s\n", count, text.c_str());
    if (session.Program().WaitForExit(0)) std::printf("the program has ended\n");
    return 0;
}
