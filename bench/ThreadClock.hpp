#pragma once
// This thread's processor time, kernel time included: what a benchmark of work that
// waits for the disk or shares a busy machine should count.
#include <time.h>

namespace bench_support {

inline double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace bench_support
