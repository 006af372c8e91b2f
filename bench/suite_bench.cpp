// Times a suite of 8 short ground-motion records of the tower (tests/data/tower) run one after
// another and then side by side on 2 cores, as the Suite window and kavrin-cli suite run them.
// Usage: kavrin-bench-suite OPENSEES [STEPS] [JOBS]   (STEPS per record, 400 by default)
// Run it on a quiet machine: the speed-up is only as good as the cores that are free.
#include "bench_records.h"
#include "model/text_file.h"
#include "run/suite_runner.h"
#include "s2k/importer.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kavrin;

namespace {

double runSuite(const QString& program, const Suite& suite, const QString& folder, int jobs) {
    SuiteRunner runner(program, suite, folder, QStringLiteral("node0.out"));
    bool over = false;
    QObject::connect(&runner, &SuiteRunner::finished, [&] {
        over = true;
        QCoreApplication::quit();
    });
    const auto start = std::chrono::steady_clock::now();
    runner.start(jobs, true);
    if (!over) QCoreApplication::exec();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (runner.anyFailed()) {
        for (const SuiteJob& job : runner.jobs())
            std::fprintf(stderr, "%s: %s\n", job.name.toLocal8Bit().constData(),
                         job.detail.toLocal8Bit().constData());
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kavrin-bench-suite OPENSEES [STEPS] [JOBS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int steps = argc > 2 ? std::atoi(argv[2]) : 400;
    const int jobs = argc > 3 ? std::atoi(argv[3]) : 2;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "kavrin-bench-suite";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<SuiteRecord> records;
    for (int k = 1; k <= 8; ++k) {
        const std::string path = (dir / ("record" + std::to_string(k) + ".AT2")).string();
        writeFileBytes(path, bench::record(k, steps, 0.3));
        records.push_back({path, 9810, 1});
    }
    Model model;
    ImportLog log;
    importModelFile(KAVRIN_TOWER_MODEL, model, nullptr, log);
    Settings settings;
    settings.ANA_TYPE = TIME_HISTORY;
    const std::string folder = (dir / "suite").string();
    const WrittenSuite written =
        writeSuite(prepareSuite(model, "tower.s2k", settings, records), folder);

    std::printf("tower: %d nodes, %d frames; 8 records of %d steps; %d cores seen\n",
                model.NNODE(), model.NFRAME(), steps, QThread::idealThreadCount());
    const QString q = QString::fromStdString(folder);
    // The CPU time of the OpenSees runs shows whether the cores were free: on a quiet machine the
    // wall time one after another is about the CPU time.
    const double cpu0 = bench::childCpuSeconds();
    const double serial = runSuite(program, written.suite, q, 1);
    const double cpu1 = bench::childCpuSeconds();
    const double parallel = runSuite(program, written.suite, q, jobs);
    const double cpu2 = bench::childCpuSeconds();
    std::printf("one after another:   %7.2f s   (OpenSees CPU %6.2f s)\n", serial, cpu1 - cpu0);
    std::printf("%d at a time:         %7.2f s   (OpenSees CPU %6.2f s; %.2f of the time, "
                "speed-up %.2f)\n",
                jobs, parallel, cpu2 - cpu1, parallel / serial, serial / parallel);
    std::filesystem::remove_all(dir);
    return 0;
}
