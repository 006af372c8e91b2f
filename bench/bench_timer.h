// Timing helpers for the benchmarks: run something several times, report min and median.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kavrin::bench {

struct Timing {
    double minMs = 0;
    double medianMs = 0;
};

inline Timing timeRuns(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

inline void report(const std::string& what, const Timing& t) {
    std::printf("%-48s min %9.2f ms   median %9.2f ms\n", what.c_str(), t.minMs, t.medianMs);
}

// Runs a program with arguments (no shell), its output discarded; returns its exit status.
int runQuietly(const std::vector<std::string>& argv);

}  // namespace kavrin::bench
