/*
 * Timing helpers for benchmarks. They summarise samples as count, minimum, median, 90th percentile
 * and maximum, printed on one line. They also read a wall clock from the performance counter and
 * the CPU time the calling thread has used.
 */
#include "tests/support/figures.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace testing_support {

Spread SpreadOf(std::vector<double> samples) {
    Spread spread;
    spread.count = samples.size();
    if (samples.empty()) return spread;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    spread.min = samples.front();
    // Odd n takes the middle sample; even n takes the mean of the two middles, so {1,2,3,4} gives
    // 2.5.
    spread.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
    // Taken by index with no interpolation: n=20 gives index 18, while n=10 gives index 9, the
    // maximum.
    spread.p90 = samples[n * 9 / 10];
    spread.max = samples.back();
    return spread;
}

void PrintSpread(const char* what, const std::vector<double>& samples) {
    if (samples.empty()) {
        std::printf("%-48s no samples\n", what);
        return;
    }
    const Spread spread = SpreadOf(samples);
    std::printf("%-48s n=%4zu  min %7.2f  median %7.2f  p90 %7.2f  max %7.2f ms\n", what, spread.count, spread.min,
                spread.median, spread.p90, spread.max);
}

double WallMilliseconds() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    // Counter ticks converted to milliseconds; only the difference between two readings means
    // anything.
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ThreadMicroseconds() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto micro = [](const FILETIME& t) {
        // FILETIME counts 100-nanosecond units, so dividing by 10 gives microseconds. Kernel plus
        // user time is the CPU the thread has used.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0;
    };
    return micro(kernel) + micro(user);
}

}  // namespace testing_support
