// kavrin-cli ida MODEL|PROJECT --record FILE[:UNIT[:DIRECTION]]... -o FOLDER
//     (--levels LIST | --hunt [--runs N] [--first L] [--step S]) [--im sa|pga] [--period T]
//     [--damping Z] [--collapse-drift PERCENT] [--jobs N] [--all] [--opensees PATH]
//     [--language tcl|python] [--python PATH]
//     [--slurm [--max-tasks M] [--time T] [--mem SIZE]] [--size WxH] [--set ...]... [--section
//     ...]...
// kavrin-cli ida [MODEL|PROJECT] --report FOLDER [--size WxH]
// An incremental dynamic analysis: every record scaled to each intensity level (or to the levels
// its hunt and fill finds) and run in a folder of its own under FOLDER, at most N at a time, one
// line per run as it ends; then ida.csv, fragility.csv, ida.png and fragility.png in FOLDER and
// the fitted median and beta on standard output. Runs that finished before are read back unless
// --all. --slurm writes a Slurm job array instead of running (T1 is found by a modal run here
// first unless --period is given); --report draws the results of the runs in FOLDER again.
// Exit status 1 when a run failed or nothing could be run.
#include "charts/chart_drawing.h"
#include "cli/cli.h"
#include "cli/cli_opensees.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "cli/cli_run_lines.h"
#include "ida/ida_chart.h"
#include "ida/ida_runner.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "run/suite_lock.h"
#include "view/png_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <filesystem>
#include <ostream>

namespace kavrin::cli {

namespace {

struct Options {
    std::string model, output, report, openSees, python;
    std::vector<std::string> records;
    IdaOptions ida;
    bool levels = false, hunt = false, huntDetail = false, all = false, slurm = false;
    bool slurmDetail = false;
    int jobs = 0, task = 0;
    SlurmOptions slurmOptions;
    ImageSize size;
    std::vector<Change> changes;
    Args words;  // the command line as given, for the Slurm tasks of a hunt
};

Options parseOptions(const Args& args) {
    Options o;
    o.words = args;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!o.model.empty())
                throw UsageError{"ida takes one model file, not also " + quoteWord(arg)};
            o.model = arg;
            continue;
        }
        if (arg == "--all" || arg == "--slurm" || arg == "--hunt") {
            (arg == "--all" ? o.all : arg == "--slurm" ? o.slurm : o.hunt) = true;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            o.output = value;
        } else if (arg == "--report") {
            o.report = value;
        } else if (arg == "--record") {
            o.records.push_back(value);
        } else if (arg == "--levels") {
            o.ida.levels = parseLevels(value);
            o.levels = true;
        } else if (arg == "--runs") {
            o.ida.runs = positiveCount(arg, value);
            o.huntDetail = true;
        } else if (arg == "--first") {
            o.ida.first = realOf(arg, value);
            o.huntDetail = true;
        } else if (arg == "--step") {
            o.ida.step = realOf(arg, value);
            o.huntDetail = true;
        } else if (arg == "--im") {
            o.ida.measure = parseIntensityMeasure(value);
        } else if (arg == "--period") {
            o.ida.period = realOf(arg, value);
            if (!(o.ida.period > 0))
                throw UsageError{"--period must be above 0 s, not '" + value + "'"};
        } else if (arg == "--damping") {
            o.ida.damping = realOf(arg, value);
        } else if (arg == "--collapse-drift") {
            o.ida.collapseDrift = realOf(arg, value);
        } else if (arg == "--jobs") {
            o.jobs = positiveCount(arg, value);
        } else if (arg == "--task") {
            o.task = positiveCount(arg, value);
        } else if (arg == "--opensees") {
            o.openSees = value;
        } else if (arg == "--python") {
            o.python = value;
        } else if (arg == "--size") {
            o.size = parseImageSize(value);
        } else if (arg == "--max-tasks") {
            o.slurmOptions.maxTasks = positiveCount(arg, value);
            o.slurmDetail = true;
        } else if (arg == "--time") {
            o.slurmOptions.time = value;
            o.slurmDetail = true;
        } else if (arg == "--mem") {
            o.slurmOptions.memory = value;
            o.slurmDetail = true;
        } else if (isChangeOption(arg)) {
            o.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option '" + arg + "' (see kavrin-cli --help)"};
        }
    }
    if (!o.report.empty()) return o;
    if (o.model.empty() || o.output.empty() || o.records.empty())
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("ida")};
    if (o.levels == o.hunt)
        throw UsageError{"an IDA takes either --levels LIST or --hunt, not " +
                         std::string(o.levels ? "both" : "neither")};
    if (o.huntDetail && !o.hunt) throw UsageError{"--runs, --first and --step belong to --hunt"};
    if (o.slurmDetail && !o.slurm)
        throw UsageError{"--max-tasks, --time and --mem belong to --slurm"};
    o.ida.mode = o.hunt ? IdaMode::HuntFill : IdaMode::FixedLevels;
    checkIdaOptions(o.ida);
    return o;
}

std::string wholePath(const std::string& path) {
    return QFileInfo(QString::fromLocal8Bit(path.c_str())).absoluteFilePath().toStdString();
}

std::string runLine(const IdaRunResult& r) {
    std::string line = r.folder + ": " + r.state;
    if (r.peakStoreyDrift >= 0)
        line += ", peak storey drift " + formatSignificant(r.peakStoreyDrift, 4) + " %";
    if (!r.problem.empty() && r.state != "stable") line += " (" + r.problem + ")";
    return line;
}

// ida.csv, fragility.csv, ida.png and fragility.png into FOLDER; the fit and the notes on OUT.
void writeResults(const IdaResults& results, const std::string& folder, const ImageSize& size,
                  std::ostream& out) {
    const std::string dir = inFolder(folder);
    writeFileBytes(dir + kIdaCsv, idaCsv(results));
    writeFileBytes(dir + kFragilityCsv, fragilityCsv(results));
    const QSize pixels(size.width, size.height);
    for (auto [name, chart] : {std::pair{kIdaChart, makeIdaChart(results)},
                               {kFragilityChart, makeFragilityChart(results)}}) {
        const QImage image = chartImage(chart, pixels);
        if (image.isNull()) throw UsageError{"cannot make an image of that size"};
        writeFileBytes(dir + name, pngBytes(image));
    }
    for (const std::string& note : results.notes)
        out << "note: " << note << '\n';
    if (results.fragility)
        out << "collapse fragility: median " << formatSignificant(results.fragility->median, 4)
            << " g, beta " << formatSignificant(results.fragility->beta, 4) << " ("
            << results.fragility->method << ")\n";
    else
        out << "collapse fragility: not fitted\n";
    for (const std::string& note :
         results.fragility ? results.fragility->notes : std::vector<std::string>{})
        out << "note: " << note << '\n';
}

// Throws when a file the IDA writes into FOLDER would replace the model, the project or a record.
void refuseOutputsOverInputs(const Input& input, const Ida& ida, const std::string& folder) {
    refuseIdaOutputsOverInputs(ida, folder);
    const std::string dir = inFolder(folder);
    for (const char* name : idaOutputNames())
        refuseToReplaceInput(input, dir + name);
}

int report(const Options& o, std::ostream& out, std::ostream& err) {
    std::string model = o.model;
    if (model.empty()) {
        model = readIda(o.report).modelFile;
        if (model.empty())
            throw UsageError{o.report + "/" + kIdaManifest +
                             " names no model file: give the model (kavrin-cli ida MODEL --report "
                             "FOLDER)"};
    }
    Input input = loadInput(model);
    printWarnings(input, err);
    const Ida ida = readIda(o.report);
    for (const char* name : idaResultNames())
        refuseToReplaceInput(input, (std::filesystem::path(o.report) / name).string());
    refuseIdaOutputsOverInputs(ida, o.report);
    auto gui = startGuiApplication(true);
    const IdaResults results = loadIdaResults(input.model, modelFileName(input), o.report);
    writeResults(results, o.report, o.size, out);
    return 0;
}

// Runs RUNNER to its end in the event loop, one line per run as it ends; returns whether the
// output was closed. Stopped by a signal, the command ends once every OpenSees it started is
// cancelled (cli_run_lines.h).
bool runToEnd(IdaRunner& runner, int jobs, bool all, std::ostream& out, std::ostream& err) {
    RunLines lines(out, err, [&] { runner.cancel(); });
    QObject::connect(&runner, &IdaRunner::periodKnown, [&](double period) {
        lines.say("T1 = " + formatSignificant(period, 4) + " s");
    });
    QObject::connect(&runner, &IdaRunner::runEnded,
                     [&](int, const IdaRunResult& run) { lines.say(runLine(run)); });
    bool over = false;
    QObject::connect(&runner, &IdaRunner::finished, [&] {
        over = true;
        QCoreApplication::quit();
    });
    runner.start(jobs, all);
    if (!over) QCoreApplication::exec();
    lines.endIfStopped();
    return lines.outputClosed();
}

int writeSlurm(const Options& o, const SlurmOptions& slurm, Model& model, Ida ida,
               std::ostream& out) {
    std::vector<std::string> folders;
    if (ida.options.mode == IdaMode::FixedLevels) {
        for (size_t r = 0; r < ida.records.size(); ++r) {
            for (double level : ida.options.levels) {
                const RunFiles files = runFiles(model, ida, r, level);
                writeRun(o.output, files);
                folders.push_back(files.folder);
            }
        }
    }
    // The tasks of a hunt run this command again, whole paths and T1 found, one record each.
    std::vector<std::string> command = {QCoreApplication::applicationFilePath().toStdString(),
                                        "ida", wholePath(o.model)};
    for (size_t k = 0; k < o.words.size(); ++k) {
        const std::string& w = o.words[k];
        if (w == o.model || w == "--slurm" || w == "--all") continue;
        if (w == "--max-tasks" || w == "--time" || w == "--mem" || w == "--jobs" ||
            w == "--period" || w == "--task") {
            ++k;
            continue;
        }
        command.push_back(w);
        if (w == "-o" || w == "--record" || w == "--opensees" || w == "--python") {
            command.push_back(wholePath(o.words[++k]));
        }
    }
    command.push_back("--period");
    command.push_back(formatE(ida.options.period, 17));
    const std::string dir = inFolder(o.output);
    writeFileBytes(dir + kIdaSlurmScript, idaSlurmScript(ida, folders, command, slurm));
    out << "Wrote " << dir << kIdaSlurmScript << ": "
        << (folders.empty() ? std::to_string(ida.records.size()) + " tasks, one per record"
                            : std::to_string(folders.size()) + " tasks, one per run")
        << ".\nSubmit it from the IDA folder:  cd " << o.output << " && sbatch " << kIdaSlurmScript
        << "\nDraw the results:  kavrin-cli ida --report " << o.output << "\n";
    return 0;
}

int runIda(const Options& o, std::ostream& out, std::ostream& err) {
    Input input = loadInput(o.model);
    printWarnings(input, err);
    applyChanges(o.changes, input.model, input.settings);
    std::vector<RecordSource> records;
    for (const std::string& text : o.records)
        records.push_back(parseRecordSource(text, true, input.settings.GM_DIR));
    Ida ida = prepareIda(input.model, modelFileName(input), input.settings, o.ida, records);
    ida.modelFile = wholePath(input.path);
    if (o.task > int(ida.records.size()))
        throw UsageError{"--task " + std::to_string(o.task) + " is not a record of this IDA (1-" +
                         std::to_string(ida.records.size()) + ")"};
    const SlurmOptions slurm = slurmOptionsOf(o.slurmOptions, o.openSees, o.python);
    if (o.slurm) checkSlurmOptions(slurm);
    refuseOutputsOverInputs(input, ida, o.output);
    checkIdaStart(ida, o.output);
    const bool needsRun = !o.slurm || !periodIsKnown(ida.options);
    const QString program =
        needsRun ? findScriptProgram(input.settings, o.openSees, o.python) : QString();
    auto gui = startGuiApplication(true);
    const QString folder = QDir(QString::fromLocal8Bit(o.output.c_str())).absolutePath();
    // Held from before the folder is written until the last run ends.
    const SuiteLock lock(o.output, "IDA");

    if (o.slurm) {
        // T1 and the intensities first, from a modal run here when the period is not given.
        IdaRunner modal(program, input.model, ida, folder);
        modal.runOnly(ida.records.size());
        const bool outputClosed = runToEnd(modal, 1, o.all, out, err);
        if (!modal.error().empty()) throw UsageError{modal.error()};
        if (outputClosed || modal.wasCancelled()) return 1;
        return writeSlurm(o, slurm, input.model, modal.ida(), out);
    }

    IdaRunner runner(program, input.model, ida, folder);
    if (o.task > 0) runner.runOnly(size_t(o.task - 1));
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1, QThread::idealThreadCount());
    const bool outputClosed = runToEnd(runner, jobs, o.all, out, err);
    for (const std::string& warning : runner.warnings())
        err << "kavrin-cli: warning: " << warning << '\n';
    if (!runner.error().empty()) throw UsageError{runner.error()};
    bool failed = runner.wasCancelled() || outputClosed;
    for (const IdaRunResult& run : runner.runs())
        failed = failed || !counts(run);
    if (o.task > 0 || outputClosed) return failed ? 1 : 0;
    const IdaResults results = loadIdaResults(input.model, modelFileName(input), o.output);
    writeResults(results, o.output, o.size, out);
    return failed ? 1 : 0;
}

}  // namespace

int runIdaCommand(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const Options o = parseOptions(args);
        return o.report.empty() ? runIda(o, out, err) : report(o, out, err);
    });
}

}  // namespace kavrin::cli
