#pragma once

#include <functional>

// CPU time of the calling thread, for tests that check how a cost grows: on
// a busy machine it counts only the work itself, not the waits for a core.
namespace CpuTime {

double ThreadSeconds();

// The least of three runs of work, so that a slow spell falls on no figure
// alone.
double LeastOfThree(const std::function<void()> &work);

} // namespace CpuTime
