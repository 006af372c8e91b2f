// Times the conversion of a SAP2000 version 14 solid model of 100,000 joints (a 50 x 20 x 100
// grid, 92,169 solids, the base restrained, forces on every joint in two load patterns) against
// `wc -l` on the same file. Usage: kavrin-bench-convert [RUNS]
#include "bench_timer.h"

#include "model/text_file.h"
#include "model/tokenizer.h"
#include "s2k/v14_converter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace kavrin;

namespace {

constexpr int NX = 50, NY = 20, NZ = 100;

// Numbers run along i first, then j, then k: (0, 0, 0) is 1, (0, 1, 0) is 51, (0, 0, 1) is 1001
// and the last corner (49, 19, 99) is 100,000. Every table below relies on this order.
int jointNumber(int i, int j, int k) {
    return 1 + i + NX * (j + NY * k);
}

std::string makeV14Model() {
    std::string text = "File bench.s2k was saved by SAP2000 v14\n \n";
    text += "TABLE:  \"JOINT COORDINATES\"\n";
    for (int k = 0; k < NZ; ++k)
        for (int j = 0; j < NY; ++j)
            for (int i = 0; i < NX; ++i) {
                // Converted once here because each coordinate is written twice in the row, as the
                // joint's own and as the global one.
                std::string x = std::to_string(i * 500), y = std::to_string(j * 500),
                            z = std::to_string(k * 300);
                text += "   Joint=" + std::to_string(jointNumber(i, j, k)) +
                        "   CoordSys=GLOBAL   CoordType=Cartesian   XorR=" + x + "   Y=" + y +
                        "   Z=" + z + "   SpecialJt=No   GlobalX=" + x + "   GlobalY=" + y +
                        "   GlobalZ=" + z + "\n";
            }
    text += " \nTABLE:  \"JOINT RESTRAINT ASSIGNMENTS\"\n";
    // Only the layer k = 0 is held, 1,000 joints, against displacement but not rotation.
    for (int j = 0; j < NY; ++j)
        for (int i = 0; i < NX; ++i)
            text += "   Joint=" + std::to_string(jointNumber(i, j, 0)) +
                    "   U1=Yes   U2=Yes   U3=Yes   R1=No   R2=No   R3=No\n";
    text += " \nTABLE:  \"JOINT LOADS - FORCE\"\n";
    for (const char* pattern : {"DEAD", "PUSH"})
        for (int n = 1; n <= NX * NY * NZ; ++n)
            text += "   Joint=" + std::to_string(n) + "   LoadPat=" + pattern +
                    "   CoordSys=GLOBAL   F1=1250.5   F2=0   F3=-9.81   M1=0   M2=0   M3=0\n";
    text += " \nTABLE:  \"CONNECTIVITY - SOLID\"\n";
    int solid = 0;
    // Each direction has one solid fewer than joints, 49 x 19 x 99, so the corners at i + 1, j + 1
    // and k + 1 always exist.
    for (int k = 0; k + 1 < NZ; ++k)
        for (int j = 0; j + 1 < NY; ++j)
            for (int i = 0; i + 1 < NX; ++i) {
                text += "   Solid=" + std::to_string(++solid);
                int corner = 0;
                // The corners run along i, then j, then k, not around the face: the first solid
                // has joints 1, 2, 51, 52, 1001, 1002, 1051, 1052.
                for (int dk = 0; dk < 2; ++dk)
                    for (int dj = 0; dj < 2; ++dj)
                        for (int di = 0; di < 2; ++di)
                            text += "   Joint" + std::to_string(++corner) + "=" +
                                    std::to_string(jointNumber(i + di, j + dj, k + dk));
                text += "\n";
            }
    return text + " \nEND TABLE DATA\n";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    std::string path =
        (std::filesystem::temp_directory_path() / "kavrin-bench-convert.s2k").string();
    std::string out =
        (std::filesystem::temp_directory_path() / "kavrin-bench-convert-v6.s2k").string();
    // The model is made and written before any timing starts, so its cost is in none of the
    // figures.
    writeFileBytes(path, makeV14Model());
    std::printf("model: %s (%.1f MB)\n", path.c_str(), std::filesystem::file_size(path) / 1e6);

    TextLines lines = readTextFile(path);
    // An untimed conversion that supplies the counts printed below. The lines read here stay in
    // memory and serve the split and CONVERT_V14 timings, which therefore contain no file reading.
    V14Conversion result = CONVERT_V14(lines);
    std::printf("joints %d  solids %d  output lines %zu  warnings %zu\n", result.NJOINT(),
                result.NV14SOLID(), result.V6_LINES.size(), result.warnings.size());

    auto wc = bench::timeRuns(runs, [&] { bench::runQuietly({"wc", "-l", path}); });
    auto read = bench::timeRuns(runs, [&] { readTextFile(path); });
    // The floor of any conversion: splitting every line once.
    auto split = bench::timeRuns(runs, [&] {
        WordsV14 words;
        for (int k = 0; k < lines.size(); ++k)
            GETSTR_V14(lines[k], words);
    });
    auto convert = bench::timeRuns(runs, [&] { CONVERT_V14(lines); });
    // Starts again from the path, so each run reads, converts and writes. This is the figure set
    // against wc, which has to read the file too.
    auto whole = bench::timeRuns(runs, [&] { writeTextFile(out, convertV14File(path).V6_LINES); });
    bench::report("wc -l (whole process)", wc);
    bench::report("read file into lines", read);
    bench::report("split every line (GETSTR_V14)", split);
    bench::report("CONVERT_V14", convert);
    bench::report("whole conversion (read + convert + write)", whole);
    // A ratio of two medians, not a median of ratios; the wc side includes starting the process.
    std::printf("conversion / wc -l (medians): %.1fx\n", whole.medianMs / wc.medianMs);
    std::filesystem::remove(path);
    std::filesystem::remove(out);
    return 0;
}
