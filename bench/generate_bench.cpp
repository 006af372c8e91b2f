// Times the generation of the OpenSees script of the 100,000-joint, 200,000-frame,
// 1,000-section benchmark model (a quarter of the sections are fibre columns), section
// computations included, the saving of the script, and both at once as kavrin-cli generate -o
// does them (the lines written to the file as they are made); then the same script in Python,
// against the Tcl one. Usage: kavrin-bench-generate [RUNS]
#include "bench_model.h"
#include "bench_timer.h"

#include "model/section_properties.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "tcl/generator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace kavrin;

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    bench::BenchModelSize size;
    Model model;
    ImportLog log;
    importModel(TextLines::fromText(bench::makeBenchModel(size)), model, nullptr, log);

    Settings settings;
    settings.REC_ELE_FORCE = -1;
    settings.REC_SEC_DEFORM = -1;
    Script script = GENOPENSEES(model, settings);
    int fibreSections = 0, fibres = 0;
    for (int s = 1; s <= model.NSECTION(); ++s)
        if (model.SECTIONS[s].TY >= NONLINEAR_BEAM_COLUMN && model.SECTIONS[s].TY <= COROT_TRUSS) {
            ++fibreSections;
            fibres += model.SECTIONS[s].NFIB;
        }
    size_t bytes = 0;
    for (const auto& line : script.lines)
        bytes += line.size() + 2;
    std::printf("nodes %d  frames %d  sections %d (%d fibre sections, %d fibres)  loads %d\n",
                model.NNODE(), model.NFRAME(), model.NSECTION(), fibreSections, fibres,
                model.NLOAD());
    std::printf("script: %zu lines, %.1f MB, %zu warnings\n", script.lines.size(), bytes / 1e6,
                script.warnings.size());

    const std::string path =
        (std::filesystem::temp_directory_path() / "kavrin-bench-generate.tcl").string();
    auto sections = bench::timeRuns(runs, [&] { computeSections(model, settings); });
    auto generate = bench::timeRuns(runs, [&] { GENOPENSEES(model, settings); });
    auto save = bench::timeRuns(runs, [&] { writeTextFile(path, script.lines); });
    bench::report("section computations alone", sections);
    bench::report("GENOPENSEES (sections + every block)", generate);
    auto both = bench::timeRuns(runs, [&] { writeOpenSeesScript(model, settings, path); });
    bench::report("saving the script (CR LF, temp + rename)", save);
    bench::report("writeOpenSeesScript (generated into the file)", both);

    // Python spells every command from its Tcl line: what that costs beside the Tcl script.
    Settings python = settings;
    python.SCRIPT_LANGUAGE = 2;
    auto inPython = bench::timeRuns(runs, [&] { GENOPENSEES(model, python); });
    bench::report("GENOPENSEES in Python", inPython);
    std::printf("Python / Tcl: %.2f\n", inPython.medianMs / generate.medianMs);
    std::filesystem::remove(path);
    return 0;
}
