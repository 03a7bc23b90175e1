// The figures benchmarks print: the spread of timed samples.
#pragma once

#include <cstddef>
#include <vector>

namespace testing_support {

struct Spread {
    std::size_t count = 0;
    double min = 0, median = 0, p90 = 0, max = 0;
};
// Nothing but zeros for no samples.
Spread SpreadOf(std::vector<double> samples);
// "WHAT  n=…  min …  median …  p90 …  max … ms" on a line of its own.
void PrintSpread(const char* what, const std::vector<double>& samples);

// The wall clock in milliseconds, from the performance counter, for spans a benchmark times.
double WallMilliseconds();

// The processor time the calling thread has used, in microseconds: on a machine shared with other
// work it says what the code costs better than the clock on the wall does.
double ThreadMicroseconds();

}  // namespace testing_support
