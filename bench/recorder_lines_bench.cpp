// Times reading and splitting a recorder output file of about 200 MB (the time, then three
// displacements for each of 100 nodes per line) with GETSTR2. Usage: kavrin-bench-recorder-lines
#include "bench_timer.h"

#include "model/text_file.h"
#include "model/tokenizer.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace kavrin;

int main() {
    std::string text;
    const int steps = 20000, values = 300;
    // A value takes 14 bytes: a blank and a sign, 8 characters from to_string and 4 of exponent.
    // Step 1 begins its values with -0.001000e-01.
    text.reserve(size_t(steps) * values * 14);
    for (int step = 1; step <= steps; ++step) {
        text += std::to_string(step * 0.01);
        for (int v = 0; v < values; ++v)
            text += " -" + std::to_string(1e-3 * (v + step % 97)) + "e-01";
        text += "\n";
    }
    auto path = (std::filesystem::temp_directory_path() / "kavrin-bench-node0.out").string();
    writeFileBytes(path, text);
    std::printf("file: %s (%.0f MB, %d lines of %d words)\n", path.c_str(), text.size() / 1e6,
                steps, values + 1);

    size_t words = 0;
    auto read = bench::timeRuns(3, [&] { readTextFile(path); });
    // Reads the file again in each run, so the cost of splitting alone is the difference from the
    // figure above.
    auto split = bench::timeRuns(3, [&] {
        TextLines lines = readTextFile(path);
        Words2 w;
        // Reset in each run, so the printed count is that of the last run and not the sum of
        // three: 20,000 lines of 301 words hold 6,020,000.
        words = 0;
        for (int k = 0; k < lines.size(); ++k) {
            GETSTR2(lines[k], w);
            words += size_t(w.count());
        }
    });
    bench::report("read file into lines", read);
    bench::report("read + GETSTR2 on every line", split);
    // Bytes / 1e3 / milliseconds equals megabytes per second.
    std::printf("%zu words, %.0f MB/s\n", words, text.size() / 1e3 / split.medianMs);
    std::filesystem::remove(path);
    return 0;
}
