// kavrin-cli suite MODEL|PROJECT --record FILE[:FACTOR[:DIRECTION]]... -o SUITE_FOLDER [--jobs N]
//                  [--all] [--opensees PATH] [--language tcl|python] [--python PATH]
//                  [--slurm [--max-tasks M] [--time T] [--mem M]]
//                  [--set NAME=VALUE]... [--section ...]... [--shell-section ...]...
//                  [--material ...]...
// Writes a folder per record under SUITE_FOLDER (script and record values) and runs OpenSees in
// them (OpenSeesPy for Python scripts), at most N at a time (the number of cores by default),
// printing one line per record as it ends; records that finished cleanly before are skipped
// unless --all. With --slurm it writes the Slurm job array suite.sbatch instead of running.
// Exit status 1 when a record failed.
#include "cli/cli.h"
#include "cli/cli_opensees.h"
#include "cli/cli_options.h"
#include "cli/cli_run_lines.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/text_file.h"
#include "run/suite_lock.h"
#include "run/suite_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <ostream>

namespace kavrin::cli {

namespace {

struct SuiteOptions {
    std::string model, output, openSees, python;
    std::vector<std::string> records;
    // Zero means that --jobs was not given, which runSuite replaces by the core count.
    // positiveCount refuses 0, so the user cannot enter it.
    int jobs = 0;
    bool all = false, slurm = false;
    SlurmOptions slurmOptions;
    // Option and value pairs in command-line order, kept as text because they can be applied only
    // once the model is loaded.
    std::vector<Change> changes;
};

SuiteOptions parseOptions(const Args& args) {
    SuiteOptions o;
    bool slurmDetail = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!o.model.empty())
                throw UsageError{"suite takes one model file, not also " + quoteWord(arg)};
            o.model = arg;
            continue;
        }
        if (arg == "--all") {
            o.all = true;
            continue;
        }
        if (arg == "--slurm") {
            o.slurm = true;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            o.output = value;
        } else if (arg == "--record") {
            o.records.push_back(value);
        } else if (arg == "--jobs") {
            o.jobs = positiveCount(arg, value);
        } else if (arg == "--opensees") {
            o.openSees = value;
        } else if (arg == "--python") {
            o.python = value;
        } else if (arg == "--max-tasks") {
            o.slurmOptions.maxTasks = positiveCount(arg, value);
            slurmDetail = true;
        } else if (arg == "--time") {
            o.slurmOptions.time = value;
            slurmDetail = true;
        } else if (arg == "--mem") {
            o.slurmOptions.memory = value;
            slurmDetail = true;
        } else if (isChangeOption(arg)) {
            o.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (o.model.empty() || o.output.empty() || o.records.empty())
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("suite")};
    if (slurmDetail && !o.slurm)
        throw UsageError{"--max-tasks, --time and --mem belong to --slurm"};
    return o;
}

// Divides as double to keep the fraction: 1500 ms becomes 1.5, where whole-number division would
// give 1.
std::string seconds(qint64 ms) {
    return formatF(double(ms) / 1000, 1) + " s";
}

// Text for a job that has ended, without the line break. runSuite holds back Waiting and Running
// jobs, so the default branch only serves states outside the four named ones.
std::string endLine(const SuiteJob& job) {
    std::string line = job.name.toStdString() + ": ";
    switch (job.state) {
        case SuiteJob::State::Skipped:
            return line + "done earlier (not run again)";
        case SuiteJob::State::Done:
            return line + "done in " + seconds(job.elapsedMs);
        case SuiteJob::State::Failed:
            return line + job.detail.toStdString() + " (after " + seconds(job.elapsedMs) + ")";
        case SuiteJob::State::Cancelled:
            return line + "cancelled";
        default:
            return line + jobStateName(job.state).toStdString();
    }
}

int writeSlurm(const SuiteOptions& o, const SlurmOptions& slurm, const WrittenSuite& written,
               std::ostream& out) {
    const std::string folder =
        o.output.empty() || o.output.back() == '/' ? o.output : o.output + "/";
    writeFileBytes(folder + kSlurmScript, slurmScript(written.suite, slurm));
    out << "Wrote " << written.suite.entries.size() << " record folders and " << folder
        << kSlurmScript << ".\n"
        << "Submit it from the suite folder:  cd " << o.output << " && sbatch " << kSlurmScript
        << "\n"
        << "Collect the results:  kavrin-cli drift " << o.model << " --results " << o.output
        << " -o drift.csv\n";
    return 0;
}

}  // namespace

int runSuite(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const SuiteOptions o = parseOptions(args);
        Input input = loadInput(o.model);
        printWarnings(input, err);
        applyChanges(o.changes, input.model, input.settings);
        std::vector<SuiteRecord> records;
        for (const std::string& text : o.records)
            records.push_back(parseSuiteRecord(text, input.settings));
        // The program (a Python asked whether it has OpenSeesPy), or the job array's options,
        // are checked before anything is written.
        const SlurmOptions slurm = slurmOptionsOf(o.slurmOptions, o.openSees, o.python);
        if (o.slurm) checkSlurmOptions(slurm);
        const QString program =
            o.slurm ? QString() : findScriptProgram(input.settings, o.openSees, o.python);
        const PreparedSuite prepared =
            prepareSuite(input.model, modelFileName(input), input.settings, records);
        // Held from before the folders are written until the last run ends.
        const SuiteLock lock(o.output);
        const WrittenSuite written = writeSuite(prepared, o.output);
        for (const std::string& warning : written.warnings)
            err << "kavrin-cli: warning: " << warning << '\n';
        if (o.slurm) return writeSlurm(o, slurm, written, out);

        const auto app = startCoreApplication();
        const QString progress =
            input.settings.REC_NODE_DISP == 0
                ? QString()
                : QString::fromStdString(firstNodeFileName(input.settings.REC_FILE_MODE));
        SuiteRunner runner(program, written.suite,
                           QDir(QString::fromLocal8Bit(o.output.c_str())).absolutePath(), progress);
        runner.setDurations(suiteDurations(written.suite));
        // Stopped, or left without a reader of its output, the command stops its runs first.
        RunLines lines(out, err, [&] { runner.cancel(); });
        QObject::connect(&runner, &SuiteRunner::jobChanged, [&](int index) {
            const SuiteJob& job = runner.jobs()[size_t(index)];
            if (job.state == SuiteJob::State::Waiting || job.state == SuiteJob::State::Running)
                return;
            lines.say(endLine(job));
        });
        bool over = false;
        QObject::connect(&runner, &SuiteRunner::finished, [&] {
            over = true;
            QCoreApplication::quit();
        });
        const int jobs = o.jobs > 0 ? o.jobs : std::max(1, QThread::idealThreadCount());
        runner.start(jobs, o.all);
        if (!over) QCoreApplication::exec();
        lines.endIfStopped();
        return runner.anyFailed() || lines.outputClosed() ? 1 : 0;
    });
}

}  // namespace kavrin::cli
