// Figures of copying a 512 x 512 emoticon to the clipboard: the time of one copy (median of 100)
// and what 1,000 copies leave in the process's private memory. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/bench_transfer_clipboard.exe
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "compose/picture_files.h"
#include "transfer/clipboard_picture.h"
#include "transfer/picture_forms.h"

namespace {

compose::Picture BenchPicture(int size) {
    compose::Picture picture;
    picture.width = size;
    picture.height = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A face-like disc with a soft edge over transparency, in varied colours.
            const int dx = x - size / 2, dy = y - size / 2;
            const int distance = dx * dx + dy * dy, radius = size * size / 5;
            const std::uint32_t alpha = distance < radius ? 255u : distance < radius + size * 8 ? 128u : 0u;
            picture.pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(x & 0xFF) << 16 | static_cast<std::uint32_t>(y & 0xFF) << 8 | 0x40u);
        }
    }
    return picture;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double MedianMs(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    return counters.PrivateUsage;
}

}  // namespace

int main() {
    const HWND owner = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    const compose::Picture picture = BenchPicture(512);
    int failures = 0;
    const auto copy = [&] { failures += transfer::PutPictureOnClipboard(owner, picture) ? 0 : 1; };

    copy();  // the first copy loads the encoder
    const double copyMs = MedianMs(100, copy);
    const double pngMs = MedianMs(100, [&] { (void)compose::EncodePng(picture); });
    const double dibsMs = MedianMs(100, [&] {
        (void)transfer::DibV5WithAlpha(picture);
        (void)transfer::DibOverWhite(picture);
    });
    std::printf("512 x 512 to the clipboard: median %.2f ms of 100 (goal < 16 ms); of which PNG encoding %.2f ms, both DIBs %.2f ms\n",
                copyMs, pngMs, dibsMs);
    std::printf("PNG form %zu bytes\n", compose::EncodePng(picture).size());

    const SIZE_T before = PrivateBytes();
    for (int i = 0; i < 1000; ++i) copy();
    const SIZE_T after = PrivateBytes();
    std::printf("private bytes before 1,000 copies %.1f MB, after %.1f MB, difference %+.1f KB\n", before / 1048576.0, after / 1048576.0,
                (static_cast<double>(after) - static_cast<double>(before)) / 1024.0);
    std::printf("failed copies: %d\n", failures);
    DestroyWindow(owner);
    return failures == 0 ? 0 : 1;
}
