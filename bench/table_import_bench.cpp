// Times the import of the benchmark model (100,000 joints, 200,000 frames, 1,000 sections) in the
// table layout against the import of the same model in the version 6 layout, and against the
// latter the part of the table import that comes before any reader: reading the file and
// splitting its rows into items, what the table layout's five times longer text costs before a
// single value is read.
// Usage: kavrin-bench-table-import [RUNS]
#include "bench_model.h"
#include "bench_table_model.h"
#include "bench_timer.h"

#include "model/text_file.h"
#include "s2k/importer.h"
#include "s2k/table_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace kavrin;

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    bench::BenchModelSize size;
    const std::string blocks = bench::writeBenchModel(size, "kavrin-bench-table-import.s2k");
    Model model;
    ImportLog log;
    importModelFile(blocks, model, nullptr, log);
    const std::string tables =
        (std::filesystem::temp_directory_path() / "kavrin-bench-table-import.$2k").string();
    writeFileBytes(tables, bench::tableTextOf(model));

    for (const std::string& path : {blocks, tables}) {
        Model imported;
        ImportLog warnings;
        importModelFile(path, imported, nullptr, warnings);
        std::printf(
            "%s (%.1f MB): nodes %d  frames %d  sections %d  diaphragms %d  loads %d  "
            "warnings %zu\n",
            path.c_str(), std::filesystem::file_size(path) / 1e6, imported.NNODE(),
            imported.NFRAME(), imported.NSECTION(), imported.NDIAPH(), imported.NLOAD(),
            warnings.warnings.size());
    }

    auto timeImport = [&](const std::string& path) {
        return bench::timeRuns(runs, [&] {
            Model m;
            ImportLog l;
            importModelFile(path, m, nullptr, l);
        });
    };
    auto timeRead = [&](const std::string& path) {
        return bench::timeRuns(runs, [&] { readTextFile(path); });
    };
    // What every table import does before a reader looks at a value: read the lines, find the
    // tables and split every row into its Key=Value items.
    auto timeRows = [&](const std::string& path) {
        return bench::timeRuns(runs, [&] {
            const TextLines lines = readTextFile(path);
            const TableIndex index(lines);
            TableRow row;
            for (const TableSpan& span : index.tables()) {
                TableRowReader reader(lines, span);
                while (reader.next(row)) {
                }
            }
        });
    };
    auto v6Read = timeRead(blocks);
    auto tableRead = timeRead(tables);
    auto v6 = timeImport(blocks);
    auto table = timeImport(tables);
    auto tableRows = timeRows(tables);
    bench::report("version 6 layout: read file into lines", v6Read);
    bench::report("table layout: read file into lines", tableRead);
    bench::report("version 6 layout (read + READSAP2000)", v6);
    bench::report("table layout (read + readSapTables)", table);
    bench::report("table layout: read + find tables + split rows", tableRows);
    std::printf("table / version 6 (medians): %.2fx\n", table.medianMs / v6.medianMs);
    std::printf("table rows split, no value read / version 6 import (medians): %.2fx\n",
                tableRows.medianMs / v6.medianMs);
    std::filesystem::remove(blocks);
    std::filesystem::remove(tables);

    // One area row of many corners whose keys come last to first and without NumJoints: every
    // corner is looked up by its key, so the look-up must not grow with the row.
    const int corners = 150000;
    std::string longRow = "TABLE:  \"CONNECTIVITY - AREA\"\n   Area=S1  ";
    for (int k = corners; k >= 1; --k)
        longRow += "   Joint" + std::to_string(k) + "=A1";
    const std::string rowFile =
        (std::filesystem::temp_directory_path() / "kavrin-bench-long-row.$2k").string();
    writeFileBytes(rowFile, "TABLE:  \"JOINT COORDINATES\"\n   Joint=A1   XorR=0   Y=0   Z=0\n\n" +
                                longRow + "\n");
    auto longRowImport = bench::timeRuns(std::min(runs, 3), [&] {
        Model m;
        ImportLog l;
        importModelFile(rowFile, m, nullptr, l);
    });
    std::printf("area row of %d corners, keys last to first (%.1f MB):\n", corners,
                std::filesystem::file_size(rowFile) / 1e6);
    bench::report("table layout (read + readSapTables)", longRowImport);
    std::filesystem::remove(rowFile);
    return 0;
}
