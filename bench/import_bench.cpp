// Times the import of a 100,000-joint, 200,000-frame, 1,000-section model against `wc -l`
// on the same file. Usage: kavrin-bench-import [RUNS]
#include "bench_model.h"
#include "bench_timer.h"

#include "s2k/importer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace kavrin;

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    bench::BenchModelSize size;
    // The file is written once, outside the timings, and every measurement below reads this same
    // path.
    std::string path = bench::writeBenchModel(size, "kavrin-bench-import.s2k");
    std::printf("model: %s (%.1f MB)\n", path.c_str(), std::filesystem::file_size(path) / 1e6);

    // This first import is not timed and only supplies the counts. With the default sizes the text
    // defines 39 diaphragms, one for each of 40 floors except the ground.
    Model model;
    ImportLog log;
    importModelFile(path, model, nullptr, log);
    std::printf("nodes %d  frames %d  sections %d  diaphragms %d  loads %d\n", model.NNODE(),
                model.NFRAME(), model.NSECTION(), model.NDIAPH(), model.NLOAD());

    auto wc = bench::timeRuns(runs, [&] { bench::runQuietly({"wc", "-l", path}); });
    auto read = bench::timeRuns(runs, [&] { readTextFile(path); });
    auto whole = bench::timeRuns(runs, [&] {
        // A new model and log for each run, so that no run starts with the records of an earlier
        // one. Creating and destroying them is part of the measured time.
        Model m;
        ImportLog l;
        importModelFile(path, m, nullptr, l);
    });
    bench::report("wc -l (whole process)", wc);
    bench::report("read file into lines", read);
    bench::report("whole import (read + READSAP2000)", whole);
    std::printf("import / wc -l (medians): %.1fx\n", whole.medianMs / wc.medianMs);
    std::filesystem::remove(path);
    return 0;
}
