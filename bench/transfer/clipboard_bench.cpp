// Figures of copying a 512 x 512 emoticon to the clipboard: the time of one copy (median of 100)
// and what 1,000 copies leave in the process's private memory. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/bench_transfer_clipboard.exe
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"
#include "transfer/clipboard_picture.h"
#include "transfer/picture_forms.h"

namespace {

// Stands in while the large artwork is missing: a shaded disc with a soft edge and a little
// grain, which compresses no better than drawn artwork.
compose::Picture ShadedDisc(int size) {
    compose::Picture picture;
    picture.width = size;
    picture.height = size;
    std::uint32_t grain = 12345;
    const double radius = size * 0.45;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - size / 2.0, dy = y - size / 2.0;
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            const double cover = edge >= 1.0 ? 1.0 : edge <= 0.0 ? 0.0 : edge;
            grain = grain * 1103515245u + 12345u;
            const std::uint32_t noise = (grain >> 16) & 7;
            const std::uint32_t alpha = static_cast<std::uint32_t>(cover * 255.0 + 0.5);
            const std::uint32_t red = 200 + (static_cast<std::uint32_t>(x) * 48 / static_cast<std::uint32_t>(size)) + noise;
            const std::uint32_t green = 150 + (static_cast<std::uint32_t>(y) * 64 / static_cast<std::uint32_t>(size)) + noise;
            const std::uint32_t blue = 40 + noise;
            picture.pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return picture;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The process's processor time so far (user and kernel), in milliseconds.
double ProcessorMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME time) { return static_cast<double>(static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime); };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// Wall-clock median and minimum of the runs, and the processor time a run takes on average:
// on a shared, busy machine the wall clock also counts the time others had the processor.
struct Timing {
    double medianMs;
    double fastestMs;
    double processorMs;
};

template <typename Work>
Timing Time(int runs, Work work) {
    std::vector<double> times;
    const double processorBefore = ProcessorMs();
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end));
    }
    const double processorPerRun = (ProcessorMs() - processorBefore) / runs;
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), processorPerRun};
}

void PrintTiming(const char* what, const Timing& timing) {
    std::printf("  %-34s median %7.2f ms, fastest %7.2f ms, processor %7.2f ms a run\n", what, timing.medianMs, timing.fastestMs,
                timing.processorMs);
}

PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    return counters;
}

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / 1048576.0; }

}  // namespace

int main() {
    const HWND owner = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // A real emoticon at the largest size when the engine can make one.
    compose::Picture picture = compose::ComposeRecipe(compose::Recipe{7, 3, 12}, 512);
    const bool composed = transfer::IsWholePicture(picture);
    if (!composed) picture = ShadedDisc(512);
    std::printf("picture: %s\n", composed ? "the emoticon E07-G03-F12 composed at 512 x 512" : "a shaded disc (no 512 x 512 artwork yet)");
    int failures = 0;
    const auto copy = [&] { failures += transfer::PutPictureOnClipboard(owner, picture) ? 0 : 1; };

    copy();  // the first copy sets the clipboard formats up
    std::printf("512 x 512 emoticon, 100 runs each (goal for the copy: under 16 ms)\n");
    PrintTiming("PutPictureOnClipboard", Time(100, copy));
    if (composed) {
        PrintTiming("compose at 512, then the copy", Time(100, [&] {
                        const compose::Picture fresh = compose::ComposeRecipe(compose::Recipe{7, 3, 12}, 512);
                        failures += transfer::PutPictureOnClipboard(owner, fresh) ? 0 : 1;
                    }));
    }
    {
        // What the window's GUI thread does: the forms are made on a worker, only the hand-over
        // runs on the thread of the clipboard's owner.
        std::vector<transfer::ClipboardPictureForms> made;
        for (int i = 0; i < 100; ++i) made.push_back(transfer::ClipboardPictureForms::Of(picture));
        std::size_t next = 0;
        PrintTiming("hand-over of forms made ahead", Time(100, [&] {
                        failures += transfer::PutFormsOnClipboard(owner, made[next++]) ? 0 : 1;
                    }));
    }
    PrintTiming("of which: PNG encoding", Time(100, [&] { (void)compose::EncodePng(picture); }));
    PrintTiming("of which: both DIBs", Time(100, [&] {
                    std::vector<std::uint8_t> alpha(transfer::DibV5Size(picture)), opaque(transfer::DibOverWhiteSize(picture));
                    transfer::WriteDibV5(picture, alpha.data());
                    transfer::WriteDibOverWhite(picture, opaque.data());
                }));
    // Fresh large blocks are costly under Wine (every page faults in); this shows the loops alone.
    std::vector<std::uint8_t> alpha(transfer::DibV5Size(picture)), opaque(transfer::DibOverWhiteSize(picture));
    PrintTiming("both DIBs into reused memory", Time(100, [&] {
                    transfer::WriteDibV5(picture, alpha.data());
                    transfer::WriteDibOverWhite(picture, opaque.data());
                }));
    std::printf("PNG form %zu bytes\n", compose::EncodePng(picture).size());

    // Wine reports PrivateUsage as 0; its commit charge (PagefileUsage) is the private bytes.
    const PROCESS_MEMORY_COUNTERS_EX before = MemoryCounters();
    for (int i = 0; i < 1000; ++i) copy();
    const PROCESS_MEMORY_COUNTERS_EX after = MemoryCounters();
    std::printf("1,000 copies: private usage %.1f -> %.1f MB, commit charge %.1f -> %.1f MB, working set %.1f -> %.1f MB\n",
                Megabytes(before.PrivateUsage), Megabytes(after.PrivateUsage), Megabytes(before.PagefileUsage), Megabytes(after.PagefileUsage),
                Megabytes(before.WorkingSetSize), Megabytes(after.WorkingSetSize));
    std::printf("failed copies: %d\n", failures);
    DestroyWindow(owner);
    return failures == 0 ? 0 : 1;
}
