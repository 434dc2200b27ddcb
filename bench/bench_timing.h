/*
 * Times repeated runs of a piece of work and gives the median, which one slow run hardly moves.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class Work> double MedianMilliseconds(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    // Needs `runs` of at least 1; of 4 runs it takes the third fastest.
    return times[times.size() / 2];
}

} // namespace bench
