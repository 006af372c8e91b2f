// Builds large S2K models for the benchmarks: a regular multi-storey grid with restraints,
// masses, diaphragms, several section shapes (fibre sections on part of them) and two load cases.
#pragma once

#include <string>

namespace kavrin::bench {

struct BenchModelSize {
    int joints = 100000;
    int frames = 200000;
    int sections = 1000;
};

// The text of the model, in the version 6 block layout.
std::string makeBenchModel(const BenchModelSize& size);

// Writes the model to a file in the system's temporary folder and returns its path.
std::string writeBenchModel(const BenchModelSize& size, const std::string& name);

}  // namespace kavrin::bench
