/*
 * Reads the calling thread's CPU clock in seconds and times work three times on it, keeping the
 * smallest figure.
 */
#include "CpuTime.h"

#include <algorithm>
#include <ctime>

namespace CpuTime {

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // E.g. 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double LeastOfThree(const std::function<void()> &work)
{
    double least = 0;
    for (int run = 0; run < 3; ++run) {
        const double start = ThreadSeconds();
        work();
        const double spent = ThreadSeconds() - start;
        least = run == 0 ? spent : std::min(least, spent);
    }
    return least;
}

} // namespace CpuTime
