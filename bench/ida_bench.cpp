// Times an IDA of 3 records at 8 levels of the three-storey frame (tests/data/frame3), as the IDA
// window and kavrin-cli ida run it, against the same 24 run folders run by the suite runner alone
// and against the CPU time of the OpenSees runs divided by the jobs: the IDA's own bookkeeping
// (scripts, scaling, judging every run) should not be seen next to OpenSees.
// Usage: kavrin-bench-ida OPENSEES [STEPS] [JOBS]   (STEPS per record, 8000 by default)
#include "bench_records.h"
#include "ida/ida_runner.h"
#include "model/text_file.h"
#include "s2k/importer.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kavrin;

namespace {

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Runner>
void runToEnd(Runner& runner) {
    bool over = false;
    QObject::connect(&runner, &Runner::finished, [&] {
        over = true;
        QCoreApplication::quit();
    });
    if (!runner.isRunning()) return;
    if (!over) QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kavrin-bench-ida OPENSEES [STEPS] [JOBS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int steps = argc > 2 ? std::atoi(argv[2]) : 8000;
    const int jobs = argc > 3 ? std::atoi(argv[3]) : 2;

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kavrin-bench-ida";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<RecordSource> records;
    for (int k = 1; k <= 3; ++k) {
        const std::string path = (dir / ("record" + std::to_string(k) + ".AT2")).string();
        writeFileBytes(path, bench::record(k, steps, 0.1));
        records.push_back({path, &accelerationUnits().front(), 1});
    }
    Model model;
    ImportLog log;
    importModelFile(KAVRIN_FRAME_MODEL, model, nullptr, log);
    Settings settings;
    settings.ANA_TYPE = TIME_HISTORY;
    IdaOptions options;
    options.levels = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    options.period = 0.49;
    Ida ida = prepareIda(model, "frame3.s2k", settings, options, records);
    const QString folder = QString::fromStdString((dir / "ida").string());
    std::printf("frame3: %d nodes, %d frames; 3 records of %d steps at 8 levels; %d jobs\n",
                model.NNODE(), model.NFRAME(), steps, jobs);

    const double cpu0 = bench::childCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    {
        IdaRunner runner(program, model, ida, folder);
        runner.start(jobs, true);
        runToEnd(runner);
        if (!runner.error().empty()) {
            std::fprintf(stderr, "%s\n", runner.error().c_str());
            return 1;
        }
    }
    const double idaWall = seconds(start);
    const double idaCpu = bench::childCpuSeconds() - cpu0;

    // The same 24 folders, written already, run by the suite runner alone.
    Suite suite;
    for (const IdaRecord& r : ida.records)
        for (double level : options.levels)
            suite.entries.push_back({SuiteRecord{}, r.folder + "/" + levelFolderName(level)});
    start = std::chrono::steady_clock::now();
    {
        SuiteRunner runner(program, suite, folder, QString());
        runner.start(jobs, true);
        runToEnd(runner);
    }
    const double suiteWall = seconds(start);
    const double suiteCpu = bench::childCpuSeconds() - cpu0 - idaCpu;

    std::printf("IDA:          %7.2f s   (OpenSees CPU %6.2f s; %.2f of the CPU time / jobs)\n",
                idaWall, idaCpu, idaWall / (idaCpu / jobs));
    std::printf("suite runner: %7.2f s   (OpenSees CPU %6.2f s; %.2f of the CPU time / jobs)\n",
                suiteWall, suiteCpu, suiteWall / (suiteCpu / jobs));
    std::printf("IDA / suite runner: %.2f\n", idaWall / suiteWall);
    std::filesystem::remove_all(dir);
    return 0;
}
