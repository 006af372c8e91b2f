// kavrin-cli moment-curvature MODEL|PROJECT SECTION -o OUT.csv|OUT.png|OUT.svg [--axis 2|3]
//     [--axial P] [--max-curvature K] [--steps N] [--size WxH] [--folder FOLDER] [--opensees PATH]
//     [--language tcl|python] [--python PATH]
//     [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...
// Runs the section's fibres in OpenSees (or OpenSeesPy, --language python) under a constant
// axial force (compression negative) and a growing curvature about its local axis 3 (the depth)
// or 2, and writes the moment-curvature curve as CSV data or a chart; the first yield and the
// peak are printed. The run goes in FOLDER (the script, OpenSees's log, the recorder file), kept
// for a look; in a temporary folder without it. Exit status 1 when nothing could be run or
// recorded.
#include "cli/cli.h"
#include "cli/cli_opensees.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/curve_chart.h"
#include "results/moment_curvature.h"
#include "run/suite.h"
#include "run/suite_runner.h"
#include "view/png_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <ostream>
#include <utility>

namespace kavrin::cli {

namespace {

struct Options {
    std::string model, section, output, openSees, python, folder;
    Output format = Output::Csv;
    MomentCurvatureOptions run;
    ImageSize size;
    std::vector<Change> changes;
};

int wholeOf(const std::string& option, const std::string& value) {
    auto number = tryParseInt(value);
    if (!number) throw UsageError{option + " must be a whole number, not " + quoteWord(value)};
    return *number;
}

Options parseOptions(const Args& args) {
    Options o;
    std::vector<std::string> names;
    bool hasOutput = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            names.push_back(arg);
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            o.output = value;
            o.format = outputFormat(value);
            hasOutput = true;
        } else if (arg == "--axis") {
            o.run.axis = wholeOf(arg, value);
            if (o.run.axis != 2 && o.run.axis != 3)
                throw UsageError{"--axis must be 2 or 3, not " + quoteWord(value)};
        } else if (arg == "--axial") {
            o.run.axial = realOf(arg, value);
        } else if (arg == "--max-curvature") {
            o.run.maxCurvature = realOf(arg, value);
            if (!(o.run.maxCurvature > 0))
                throw UsageError{"--max-curvature must be above 0, not " + quoteWord(value)};
        } else if (arg == "--steps") {
            o.run.steps = wholeOf(arg, value);
            if (o.run.steps < 1 || o.run.steps > 100000)
                throw UsageError{"--steps must be from 1 to 100000, not " + quoteWord(value)};
        } else if (arg == "--size") {
            o.size = parseImageSize(value);
        } else if (arg == "--opensees") {
            o.openSees = value;
        } else if (arg == "--python") {
            o.python = value;
        } else if (arg == "--folder") {
            o.folder = value;
        } else if (isChangeOption(arg)) {
            o.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (names.size() != 2 || !hasOutput)
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("moment-curvature")};
    o.model = names[0];
    o.section = names[1];
    return o;
}

std::string pointText(const CurveMark& mark) {
    return mark.name + ": curvature " + formatSignificant(mark.x, 4) + ", moment " +
           formatSignificant(mark.y, 4);
}

// Runs PROGRAM on SCRIPT of SETTINGS' language in FOLDER and waits for its end.
void runScript(const QString& program, const Settings& settings, Script&& script,
               const QString& folder) {
    const QFileInfo info(folder);
    const Suite suite =
        writeMomentCurvatureRun(info.absolutePath().toStdString(), info.fileName().toStdString(),
                                settings, std::move(script));
    SuiteRunner runner(program, suite, info.absolutePath(), QString());
    bool over = false;
    QObject::connect(&runner, &SuiteRunner::finished, [&] {
        over = true;
        QCoreApplication::quit();
    });
    runner.start(1, true);
    if (!over) QCoreApplication::exec();
}

}  // namespace

int runMomentCurvature(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const Options o = parseOptions(args);
        Input input = loadInput(o.model);
        printWarnings(input, err);
        applyChanges(o.changes, input.model, input.settings);
        const int s = sectionNamed(input.model, o.section);
        if (s == 0) throw UsageError{"the model has no frame section " + quoteWord(o.section)};
        const Model sectionModel = modelForMomentCurvature(input.model, input.settings, s);
        Script script = momentCurvatureScript(sectionModel, input.settings, o.run);
        for (const std::string& warning : script.warnings)
            err << "kavrin-cli: warning: " << warning << '\n';
        const QString program = findScriptProgram(input.settings, o.openSees, o.python);

        // Charts need Qt Widgets; the run needs an event loop either way.
        std::unique_ptr<QCoreApplication> app;
        if (o.format != Output::Csv)
            app = startGuiApplication(true);
        else
            app = startCoreApplication();
        QTemporaryDir temporary;
        if (o.folder.empty() && !temporary.isValid())
            throw UsageError{"cannot make a folder for the run: " +
                             temporary.errorString().toStdString()};
        const QString runFolder =
            o.folder.empty() ? QDir(temporary.path()).filePath(QStringLiteral("run"))
                             : QDir(QString::fromLocal8Bit(o.folder.c_str())).absolutePath();
        runScript(program, input.settings, std::move(script), runFolder);
        const MomentCurvatureRun run =
            readMomentCurvatureRun(sectionModel, o.run, runFolder.toStdString());
        if (!run.earlyEnd.empty()) err << "kavrin-cli: warning: " << run.earlyEnd << '\n';
        const MomentCurvature& curve = run.curve;

        std::string bytes;
        const QSize size(o.size.width, o.size.height);
        if (o.format == Output::Csv) {
            bytes = momentCurvatureCsv(curve);
        } else if (o.format == Output::Png) {
            const QImage image = curveImage(curve.curve, size);
            if (image.isNull()) throw UsageError{"cannot make an image of that size"};
            bytes = pngBytes(image);
        } else {
            bytes = curveSvg(curve.curve, size).toStdString();
        }
        writeFileBytes(o.output, bytes);
        if (curve.firstYield) out << pointText(*curve.firstYield) << '\n';
        if (curve.peak) out << pointText(*curve.peak) << '\n';
        return 0;
    });
}

}  // namespace kavrin::cli
