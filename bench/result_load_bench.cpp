// Times reading OpenSees node displacements back: 1,000 recorded steps of 10,000 nodes (about
// 250 MB of text), as one file and as 100 files of 100 nodes, into the animation's step arrays
// (Post > Animation, "LOAD DISP DATA"), and one step of the single file into the deformed shape
// (Post > Deformation), each next to a plain read of the same bytes and `wc -l` of the file.
// Usage: kavrin-bench-result-load [RUNS]
#include "bench_timer.h"

#include "model/model.h"
#include "model/text_file.h"
#include "results/animation.h"
#include "results/node_results.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace kavrin;

namespace {

constexpr int kSteps = 1000, kNodes = 10000;

// A displacement as OpenSees prints it (six significant digits at most), a few millimetres of
// sway and settlement that grow with the height of the node.
void appendValue(std::string& text, int step, int node, int component) {
    const double height = (node % 100) / 100.0;
    double value = component == 2 ? -0.25 * height * step / kSteps
                                  : 40 * height * std::sin(step * 0.05 + component + node % 7);
    if (std::abs(value) < 1e-4) value = 0;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    text += ' ';
    text.append(buffer, end.ptr);
}

// Steps of nodes FIRST..LAST, one line each, the time first.
std::string recorderText(int first, int last) {
    std::string text;
    text.reserve(size_t(kSteps) * size_t(last - first + 1) * 3 * 9);
    for (int step = 1; step <= kSteps; ++step) {
        text += std::to_string(step * 0.01);
        for (int node = first; node <= last; ++node)
            for (int component = 0; component < 3; ++component)
                appendValue(text, step, node, component);
        text += '\n';
    }
    return text;
}

// The processor time of the process in milliseconds, every thread's: on a shared machine the wall
// clock also counts the waits for a processor.
double processMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall-clock figures as the other benchmarks report them, then the median processor time.
bench::Timing measure(const char* what, int runs, const std::function<void()>& work) {
    std::vector<double> cpu;
    const auto wall = bench::timeRuns(runs, [&] {
        const double start = processMs();
        work();
        cpu.push_back(processMs() - start);
    });
    std::sort(cpu.begin(), cpu.end());
    bench::report(what, wall);
    std::printf("%-48s                            cpu %9.2f ms\n", "", cpu[cpu.size() / 2]);
    return wall;
}

Model modelOfNodes() {
    Model model;
    model.NODES.rebuild(kNodes);
    for (int n = 1; n <= kNodes; ++n)
        model.NODES[n].Z = 3000.0 * (n % 100);
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const auto folder = std::filesystem::temp_directory_path() / "kavrin-bench-results";
    std::filesystem::create_directories(folder);
    const std::string single = (folder / "node_all.out").string();
    const std::string all = recorderText(1, kNodes);
    writeFileBytes(single, all);
    for (int k = 0; k < kNodes / 100; ++k)
        writeFileBytes((folder / ("node" + std::to_string(k) + ".out")).string(),
                       recorderText(100 * k + 1, 100 * k + 100));
    std::printf("%d steps of %d nodes: %.0f MB as one file, the same in %d files of 100 nodes\n",
                kSteps, kNodes, all.size() / 1e6, kNodes / 100);

    Model model = modelOfNodes();
    AnimationHistory history;
    // The yardsticks: the same bytes read plainly, and counted by wc -l.
    const auto wc = measure("wc -l of the single file (whole process)", runs,
                            [&] { bench::runQuietly({"wc", "-l", single}); });
    const auto plain = measure("plain read of the single file's bytes", runs,
                               [&] { readFileBytes(single); });
    measure("read the single file into lines", runs, [&] { readTextFile(single); });
    const auto singleFile = measure("animation load, single file", runs, [&] {
        LOAD_ANIMATION_STEPS(model, history, single, ResultFileLayout::SingleFile, kSteps);
    });
    const auto severalFiles = measure("animation load, 100 files of 100 nodes", runs, [&] {
        LOAD_ANIMATION_STEPS(model, history, single, ResultFileLayout::SeveralFiles, kSteps);
    });
    const auto oneStep = measure("deformed shape, last step of the single file", runs, [&] {
        LOAD_NODE_DISP(model, single, ResultFileLayout::SingleFile, kSteps);
    });
    std::printf(
        "animation load: %.0f MB/s (single file), %.0f MB/s (100 files); goal under 400 ms\n",
        all.size() / 1e3 / singleFile.medianMs, all.size() / 1e3 / severalFiles.medianMs);
    std::printf("medians against the plain read / wc -l: animation load %.2fx / %.2fx, "
                "100 files %.2fx / %.2fx, one step %.2fx / %.2fx\n",
                singleFile.medianMs / plain.medianMs, singleFile.medianMs / wc.medianMs,
                severalFiles.medianMs / plain.medianMs, severalFiles.medianMs / wc.medianMs,
                oneStep.medianMs / plain.medianMs, oneStep.medianMs / wc.medianMs);
    // A check that the load read what was written.
    std::printf("node %d, step %d: X %g (expected 40 * 0.99 * sin(50.05 + 0 + %d))\n", 99, kSteps,
                history.at(kSteps, 99)[0], 99 % 7);
    std::filesystem::remove_all(folder);
    return 0;
}
