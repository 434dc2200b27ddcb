#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class Work> std::vector<double> RunTimes(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

template <class Work> double MedianMilliseconds(int runs, Work work) {
    const std::vector<double> times = RunTimes(runs, work);
    return times[times.size() / 2];
}

// For a time set beside another program's best, as that is what its own runs are taken at.
template <class Work> double BestMilliseconds(int runs, Work work) {
    return RunTimes(runs, work).front();
}

} // namespace bench
