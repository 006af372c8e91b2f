// What the benchmarks that run OpenSees share: ground-motion records made up on the spot, and
// the CPU time OpenSees used.
#pragma once

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace kavrin::bench {

// Record K as an .AT2 file's text: a sine of its own frequency decaying by DECAY per second,
// STEPS values of 0.01 s, in g.
inline std::string record(int k, int steps, double decay) {
    std::string text = "PEER NGA STRONG MOTION DATABASE RECORD\nKavrin benchmark record " +
                       std::to_string(k) + "\nACCELERATION TIME SERIES IN UNITS OF G\nNPTS=" +
                       std::to_string(steps) + ", DT= .0100 SEC\n";
    for (int i = 0; i < steps; ++i) {
        const double t = 0.01 * i;
        char value[32];
        std::snprintf(value, sizeof value, " %.4E",
                      0.2 * std::sin(2 * M_PI * (1 + 0.3 * k) * t) * std::exp(-decay * t));
        text += value;
        if (i % 5 == 4) text += "\n";
    }
    return text + "\n";
}

// CPU seconds the finished child processes used so far.
inline double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

}  // namespace kavrin::bench
