// Figures of the preview in the real program, driven from outside: the time from a click on "预览"
// to the composed picture on screen, and what the program holds after 1,000 clicks.
// Run by hand: tools/wine-run BUILD_DIR BUILD_DIR/bench_preview.exe [clicks]
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"
#include "tests/support/figures.h"

namespace {

using Clock = std::chrono::steady_clock;

// Three compositions that share no layer image, so every click changes the whole picture.
const testing_support::Selection kRotation[] = {{0, 0, 0}, {22, 7, 9}, {5, 4, 17}};
constexpr int kRotationSize = 3;
constexpr int kLatencySamples = 20;
constexpr DWORD kScreenTimeoutMs = 3000;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void AnswerNotices(const testing_support::RunningProgram& program) {
    while (!program.Notices().empty()) program.AnswerNotice(1000);
    program.WaitUntilSettled(5000);
}

// Posts a click as a user makes it and watches the screen until it shows the expected picture.
// Returns the milliseconds taken, or a negative value when the picture never came.
double ClickToScreen(const testing_support::RunningProgram& program, const e2e::Pixels& expected) {
    const Clock::time_point start = Clock::now();
    program.Click(testing_support::kPreviewButton);
    while (MillisecondsSince(start) < kScreenTimeoutMs) {
        if (e2e::SamePicture(program.PreviewPixels(), expected, 2)) return MillisecondsSince(start);
    }
    return -1;
}

struct Usage {
    SIZE_T workingSetKb = 0;
    ULONG handles = 0;
};

using QuerySystemInformation = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

// Wine answers GetProcessHandleCount for another process with 0 (and GetGuiResources always), but
// keeps the handle count in the system's process list.
Usage UsageOf(HANDLE process) {
    Usage usage;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
        usage.workingSetKb = counters.WorkingSetSize / 1024;
    }
    static const auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return usage;
    std::vector<unsigned char> buffer(1 << 20);
    if (query(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), nullptr) != 0) return usage;
    const DWORD id = GetProcessId(process);
    for (std::size_t at = 0;;) {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(&buffer[at]);
        if (reinterpret_cast<DWORD_PTR>(entry->UniqueProcessId) == id) {
            usage.handles = entry->HandleCount;
            break;
        }
        if (entry->NextEntryOffset == 0) break;
        at += entry->NextEntryOffset;
    }
    return usage;
}

void PrintUsage(int clicks, const Usage& usage) {
    std::printf("%6d  %10lu  %7lu\n", clicks, static_cast<unsigned long>(usage.workingSetKb), usage.handles);
}

}  // namespace

int main(int argc, char** argv) {
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 1000;
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!program.WaitUntilReady(30000)) {
        std::fprintf(stderr, "%s\n", program.Problem().c_str());
        return 1;
    }
    std::vector<e2e::Pixels> expected;
    for (const testing_support::Selection& layers : kRotation) expected.push_back(e2e::ExpectedPreview(layers));

    // Each click from a still window: the animation has ended and its notice has been answered.
    std::vector<double> idle;
    std::vector<double> handler;
    for (int sample = 0; sample < kLatencySamples; ++sample) {
        const int next = (sample + 1) % kRotationSize;
        program.Choose(kRotation[next]);
        const double taken = ClickToScreen(program, expected[static_cast<std::size_t>(next)]);
        if (taken >= 0) idle.push_back(taken);
        program.FinishAnimation();
    }
    // Clicks that come while the animation runs (the usual case when trying combinations).
    std::vector<double> running;
    for (int sample = 0; sample < kLatencySamples; ++sample) {
        AnswerNotices(program);
        const int next = sample % kRotationSize;
        program.Choose(kRotation[next]);
        const double taken = ClickToScreen(program, expected[static_cast<std::size_t>(next)]);
        if (taken >= 0) running.push_back(taken);
    }
    AnswerNotices(program);
    // The click's handler alone: a sent click returns when it has run.
    for (int sample = 0; sample < kLatencySamples; ++sample) {
        program.Choose(kRotation[sample % kRotationSize]);
        const Clock::time_point start = Clock::now();
        program.ClickAndWaitHandled(testing_support::kPreviewButton);
        handler.push_back(MillisecondsSince(start));
        AnswerNotices(program);
    }
    program.FinishAnimation();

    std::printf("click on 预览 to the composed picture on screen (screen polled from another process)\n");
    testing_support::PrintSpread("  animation at rest", idle);
    testing_support::PrintSpread("  animation running", running);
    testing_support::PrintSpread("  sent click, handler only", handler);

    // Many clicks, each painted before the next (Preview waits for the repaint), notices answered.
    std::printf("\nprogram usage over %d clicks\n", clicks);
    std::printf("clicks  workset-KB  handles\n");
    PrintUsage(0, UsageOf(program.Process()));
    int notices = 0;
    const Clock::time_point start = Clock::now();
    for (int click = 1; click <= clicks; ++click) {
        if (!program.Notices().empty()) {
            ++notices;
            AnswerNotices(program);
        }
        program.Choose(kRotation[click % kRotationSize]);
        if (!program.Preview()) {
            std::fprintf(stderr, "click %d: no repaint came\n", click);
            return 1;
        }
        if (click % 250 == 0) PrintUsage(click, UsageOf(program.Process()));
    }
    const double seconds = MillisecondsSince(start) / 1000;
    program.FinishAnimation();
    ++notices;
    std::printf("%d clicks in %.1f s, %d completion notices answered\n", clicks, seconds, notices);
    const e2e::Pixels& last = expected[static_cast<std::size_t>(clicks % kRotationSize)];
    const bool right = e2e::SamePicture(program.PreviewPixels(), last, 2);
    std::printf("picture after the last click: %s\n", right ? "as composed" : "WRONG");
    return right ? 0 : 1;
}
