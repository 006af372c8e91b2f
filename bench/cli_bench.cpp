// Times kavrin-cli as the engineer runs it, whole processes from start to exit, on the benchmark
// model (100,000 joints, 200,000 frames, 1,000 sections) against `wc -l` of the same file, run in
// turn with it so that both meet the same machine: import (info, both layouts), import + generate
// + write (generate -o), and import + draw + PNG (render, which kavrin-cli hands over to
// kavrin-cli-qt: against that program's info, so that both load Qt). Prints medians, the ratio to
// `wc -l` and each command's peak memory. The model files are written by a process of their own:
// a child started from a large process inherits its peak memory in the figure the system gives.
// Usage: kavrin-bench-cli [RUNS] [KAVRIN-CLI]
#include "bench_model.h"
#include "bench_table_model.h"
#include "bench_timer.h"

#include "model/text_file.h"
#include "s2k/importer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace kavrin;

namespace {

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// Runs ARGV (no shell), its output discarded; the wall time and the peak resident memory.
Run runOnce(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Run run;
    pid_t pid;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        run.peakMb = usage.ru_maxrss / 1024.0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "warning: %s failed\n", argv[0].c_str());
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// COMMAND and BASELINE in turn, RUNS times each after one run of each that is not counted.
struct Pair {
    double commandMs, baselineMs, ratio, peakMb;
};
Pair timePair(int runs, const std::vector<std::string>& command,
              const std::vector<std::string>& baseline) {
    runOnce(command);
    runOnce(baseline);
    std::vector<double> a, b, ratios, peaks;
    for (int r = 0; r < runs; ++r) {
        const Run x = runOnce(command), y = runOnce(baseline);
        a.push_back(x.ms);
        b.push_back(y.ms);
        ratios.push_back(x.ms / y.ms);
        peaks.push_back(x.peakMb);
    }
    return {median(a), median(b), median(ratios), median(peaks)};
}

void report(const char* what, const Pair& p, const char* baseline) {
    std::printf("%-44s %8.1f ms  %-14s %7.1f ms  ratio %5.1fx  peak %6.1f MB\n", what, p.commandMs,
                baseline, p.baselineMs, p.ratio, p.peakMb);
}

}  // namespace

// Writes the benchmark model in both layouts.
void writeModels(const std::string& blocks, const std::string& tables) {
    const std::string text = bench::makeBenchModel(bench::BenchModelSize{});
    writeFileBytes(blocks, text);
    Model model;
    ImportLog log;
    importModel(TextLines::fromText(text), model, nullptr, log);
    writeFileBytes(tables, bench::tableTextOf(model));
}

int main(int argc, char** argv) {
    const auto folder = std::filesystem::temp_directory_path() / "kavrin-bench-cli";
    const std::string blocks = (folder / "bench.s2k").string();
    const std::string tables = (folder / "bench.$2k").string();
    if (argc > 1 && std::string(argv[1]) == "--write-models") {
        writeModels(blocks, tables);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string cli = argc > 2 ? argv[2] : KAVRIN_CLI_PATH;
    const std::string cliQt = cli + "-qt";
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "bench.tcl").string();
    const std::string png = (folder / "bench.png").string();
    runOnce({std::filesystem::read_symlink("/proc/self/exe").string(), "--write-models"});
    // Written back to the disk before the timing starts, not by the system during the first rows.
    ::sync();
    std::printf("%s: %.1f MB; %s: %.1f MB; %d runs of each, in turn with its baseline\n",
                blocks.c_str(), std::filesystem::file_size(blocks) / 1e6, tables.c_str(),
                std::filesystem::file_size(tables) / 1e6, runs);

    const std::vector<std::string> wcBlocks = {"wc", "-l", blocks}, wcTables = {"wc", "-l", tables};
    const Pair info = timePair(runs, {cli, "info", blocks}, wcBlocks);
    report("kavrin-cli info (version 6 layout)", info, "wc -l");
    const Pair tableInfo = timePair(runs, {cli, "info", tables}, {cli, "info", blocks});
    report("kavrin-cli info (table layout)", tableInfo, "v6 info");
    const Pair tableWc = timePair(runs, {cli, "info", tables}, wcTables);
    report("kavrin-cli info (table layout)", tableWc, "wc -l");
    const Pair generate = timePair(runs, {cli, "generate", blocks, "-o", script}, wcBlocks);
    report("kavrin-cli generate -o (import + write)", generate, "wc -l");
    const Pair render = timePair(runs, {cli, "render", blocks, "-o", png}, {cliQt, "info", blocks});
    report("kavrin-cli render, 1015 x 593", render, "qt info");
    std::printf("render minus import (medians): %.1f ms\n", render.commandMs - render.baselineMs);
    const Pair startup = timePair(runs, {cli, "--help"}, {cliQt, "--help"});
    report("kavrin-cli --help (start and exit)", startup, "qt --help");
    std::filesystem::remove_all(folder);
    return 0;
}
