/*
 * Runs one bending analysis at a time from a dialog and shows its curve. run() builds the input
 * from the fields, writes it into a temporary folder and starts a runner, whose finished signal
 * leads to whenFinished(). That reads the results with the model and options kept from the start,
 * so fields edited meanwhile have no effect on them. stop() only asks the runner to cancel and
 * leaves the rest to the same path. display() replaces the curve on show, and enableControls()
 * sets the run and export buttons from that curve and the runner.
 */
#include "results/moment_curvature_window.h"

#include "charts/chart_drawing.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/stress_unit.h"
#include "model/text_file.h"
#include "results/chart_export.h"
#include "results/curve_chart.h"
#include "run/suite.h"
#include "run/suite_runner.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrin {

namespace {

// The folder of the run inside the window's temporary folder.
const QString kRunFolder = QStringLiteral("run");

QString text(const std::string& s) {
    return textFromBytes(s);
}

std::string pointText(const CurveMark& mark) {
    return mark.name + " at a curvature of " + formatSignificant(mark.x, 4) + ", moment " +
           formatSignificant(mark.y, 4);
}

}  // namespace

MomentCurvatureWindow::MomentCurvatureWindow(const Model& model, const Settings& settings,
                                             Prompts& prompts,
                                             std::function<QString()> findOpenSees,
                                             QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      prompts_(prompts),
      findOpenSees_(std::move(findOpenSees)) {
    setObjectName(QStringLiteral("MomentCurvatureWindow"));
    setWindowTitle(QStringLiteral("Moment-Curvature"));
    sectionLabel = new QLabel(this);
    axisBox = new QComboBox(this);
    axisBox->setObjectName(QStringLiteral("axisBox"));
    // options() reads the choice by position, index 1 being axis 2 and anything else axis 3, so
    // the order of the items has to match it.
    axisBox->addItems({QStringLiteral("3 (bending the depth T1)"),
                       QStringLiteral("2 (bending the width T2)")});
    axialEdit = new QLineEdit(QStringLiteral("0"), this);
    axialEdit->setObjectName(QStringLiteral("axialEdit"));
    axialEdit->setToolTip(QStringLiteral("The axial force held while the section bends; "
                                         "compression is negative"));
    curvatureEdit = new QLineEdit(this);
    curvatureEdit->setObjectName(QStringLiteral("curvatureEdit"));
    curvatureEdit->setPlaceholderText(QStringLiteral("from the section"));
    stepsEdit = new QLineEdit(QStringLiteral("100"), this);
    stepsEdit->setObjectName(QStringLiteral("stepsEdit"));
    runButton = plainButton(this, "runButton", "Run");
    stopButton = plainButton(this, "stopButton", "Stop");
    pngButton = plainButton(this, "pngButton", "PNG...");
    svgButton = plainButton(this, "svgButton", "SVG...");
    csvButton = plainButton(this, "csvButton", "CSV...");
    closeButton = plainButton(this, "closeButton", "Close");
    chartView = new QChartView(this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(480, 320);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Axis"), this), 0, 0);
    choices->addWidget(axisBox, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Axial force"), this), 0, 2);
    choices->addWidget(axialEdit, 0, 3);
    choices->addWidget(new QLabel(QStringLiteral("Largest curvature"), this), 1, 0);
    choices->addWidget(curvatureEdit, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Steps"), this), 1, 2);
    choices->addWidget(stepsEdit, 1, 3);
    choices->addWidget(runButton, 0, 4);
    choices->addWidget(stopButton, 1, 4);
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Export"), this));
    buttons->addWidget(pngButton);
    buttons->addWidget(svgButton);
    buttons->addWidget(csvButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sectionLabel);
    layout->addLayout(choices);
    layout->addWidget(chartView, 1);
    layout->addWidget(statusLabel);
    layout->addLayout(buttons);

    connect(runButton, &QPushButton::clicked, this, [this] { run(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    connect(pngButton, &QPushButton::clicked, this, [this] { exportPng(); });
    connect(svgButton, &QPushButton::clicked, this, [this] { exportSvg(); });
    connect(csvButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    // Only hides the window: a run under way goes on, and its curve is there when the same section
    // is shown again.
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
    // Draws the empty chart and sets the buttons, so it has to come after the chart view and the
    // buttons are made.
    display(std::nullopt);
    resize(760, 560);
}

// Defined here because the header only declares SuiteRunner, and unique_ptr needs the full type to
// delete it. Members are destroyed in reverse order of declaration, so runner_ goes before
// folder_, whose directory the run works in.
MomentCurvatureWindow::~MomentCurvatureWindow() = default;

// Showing the same section again keeps its curve and a run under way; only a change of section
// stops the run and clears the chart.
void MomentCurvatureWindow::showSection(int s) {
    if (s != section_) {
        stop();
        display(std::nullopt);
        statusLabel->clear();
    }
    section_ = s;
    // contains() is asked first, so a number that the model does not hold gives an empty name.
    const std::string name = model_.SECTIONS.contains(s) ? model_.SECTIONS[s].NAME : "";
    setWindowTitle(QStringLiteral("Moment-Curvature of ") + text(name));
    sectionLabel->setText(QStringLiteral("Section %1; forces in %2, stresses in %3")
                              .arg(text(name),
                                   text(model_.forceUnit.empty() ? "N" : model_.forceUnit),
                                   text(stressUnitText(model_))));
    showOrRaise(this);
}

MomentCurvatureOptions MomentCurvatureWindow::options() const {
    MomentCurvatureOptions o;
    o.axis = axisBox->currentIndex() == 1 ? 2 : 3;
    // Puts the caption of the field before the parser's message, so the user can tell which entry
    // is wrong.
    auto real = [](const char* caption, const QLineEdit* edit) {
        try {
            return parseReal(edit->text().toStdString());
        } catch (const std::exception& error) {
            throw CommandError(std::string(caption) + ": " + error.what());
        }
    };
    o.axial = real("Axial force", axialEdit);
    // A blank field leaves maxCurvature at its default, so that the curvature is chosen from the
    // section.
    if (!curvatureEdit->text().trimmed().isEmpty())
        o.maxCurvature = real("Largest curvature", curvatureEdit);
    try {
        o.steps = parseInt(stepsEdit->text().toStdString());
    } catch (const std::exception& error) {
        throw CommandError(std::string("Steps: ") + error.what());
    }
    return o;
}

bool MomentCurvatureWindow::run() {
    // A second run would replace the folder and the runner that the first still uses.
    if (isRunning()) return false;
    std::optional<Model> sectionModel;
    MomentCurvatureOptions o;
    Script script;
    // The fields are read and the script is built before anything is written, so an error here
    // leaves the window and its last curve as they were.
    const bool ready = runCommand(this, prompts_, [&] {
        o = options();
        sectionModel = modelForMomentCurvature(model_, settings_, section_);
        script = momentCurvatureScript(*sectionModel, settings_, o);
    });
    if (!ready) return false;
    const QString program = findOpenSees_();
    if (program.isEmpty()) return false;
    // Held in a local until the files are written: on failure the directory is deleted on return,
    // and folder_ is untouched.
    auto folder = std::make_unique<QTemporaryDir>();
    Suite suite;
    const bool written = runCommand(this, prompts_, [&] {
        // QTemporaryDir does not throw when it cannot make its directory, so the failure is turned
        // into an exception for runCommand() to show.
        if (!folder->isValid())
            throw FileError("Cannot make", folder->path().toStdString(),
                            folder->errorString().toStdString());
        // The script is passed as a copy, not moved, because its warnings are read below.
        suite = writeMomentCurvatureRun(localPath(folder->path()), localPath(kRunFolder), settings_,
                                        script);
    });
    if (!written) return false;

    runner_ = std::make_unique<SuiteRunner>(program, suite, folder->path(), QString());
    // whenFinished() deletes the runner, which must not happen while the runner is still emitting.
    // The queued connection delays the call until control is back in the event loop.
    connect(runner_.get(), &SuiteRunner::finished, this, [this] { whenFinished(); },
            Qt::QueuedConnection);
    // whenFinished() reads these members, so they are set before the runner starts. Assigning
    // folder_ also deletes the directory of the run before, whose results have been read by now.
    folder_ = std::move(folder);
    runModel_ = std::move(sectionModel);
    runOptions_ = o;
    // Cleared for each run; left over from an earlier stop, it would make whenFinished() discard
    // this result.
    stopped_ = false;
    statusLabel->setText(QStringLiteral("Running ") +
                         (scriptLanguageOf(settings_) == ScriptLanguage::Python
                              ? QStringLiteral("OpenSeesPy...")
                              : QStringLiteral("OpenSees...")));
    // Only the first warning is shown, on a line below the running message.
    if (!script.warnings.empty())
        statusLabel->setText(statusLabel->text() + QStringLiteral("\n") +
                             text(script.warnings.front()));
    runner_->start(1, true);
    // Comes after start(), since the buttons follow isRunning().
    enableControls();
    return true;
}

bool MomentCurvatureWindow::isRunning() const {
    return runner_ && runner_->isRunning();
}

// Sets the flag before cancelling, so that whenFinished() finds it however soon the run ends. The
// runner is kept until then.
void MomentCurvatureWindow::stop() {
    if (!isRunning()) return;
    stopped_ = true;
    runner_->cancel();
}

void MomentCurvatureWindow::whenFinished() {
    const std::string folder = localPath(QDir(folder_->path()).filePath(kRunFolder));
    // A stopped run does not touch the chart, so a curve drawn before it stays on show.
    if (stopped_) {
        statusLabel->setText(QStringLiteral("Stopped."));
    } else {
        try {
            MomentCurvatureRun run = readMomentCurvatureRun(*runModel_, runOptions_, folder);
            std::string said;
            if (run.curve.firstYield) said += pointText(*run.curve.firstYield) + ". ";
            if (run.curve.peak) said += pointText(*run.curve.peak) + ".";
            // The note of an early end is a sentence of its own here ("the run ..." begins it).
            if (!run.earlyEnd.empty()) said += "\nT" + run.earlyEnd.substr(1) + ".";
            statusLabel->setText(text(said));
            // The curve is moved away here, so the text above has to be put together first.
            display(std::move(run.curve));
        } catch (const std::exception& error) {
            statusLabel->setText(text(error.what()));
            display(std::nullopt);
        }
    }
    // Dropping the runner makes isRunning() false, and only then can enableControls() open Run and
    // the exports again.
    runner_.reset();
    enableControls();
    // Sent last, so that a receiver finds the window at rest, with curve() up to date and run()
    // ready to be called.
    emit runEnded();
}

// Without a curve the chart is still made, from a Curve that has its kind but no series, so an old
// drawing does not stay behind.
void MomentCurvatureWindow::display(std::optional<MomentCurvature> curve) {
    curve_ = std::move(curve);
    Curve empty;
    empty.kind = CurveKind::MomentCurvature;
    showChart(chartView, makeCurveChart(curve_ ? curve_->curve : empty));
    enableControls();
}

// Has to be called after every change of runner_ or curve_, as nothing else keeps the buttons in
// step with them.
void MomentCurvatureWindow::enableControls() {
    const bool running = isRunning();
    runButton->setEnabled(!running);
    stopButton->setEnabled(running);
    // During a new run the old curve stays visible but cannot be exported.
    for (QPushButton* button : {pngButton, svgButton, csvButton})
        button->setEnabled(curve_.has_value() && !running);
}

// Returns an empty path both without a curve and when the user cancels. The exports stop on
// either, which is also what keeps them from dereferencing an empty curve_.
QString MomentCurvatureWindow::exportName(const QString& caption, const QString& filter,
                                          const QString& suffix) {
    if (!curve_) return {};
    return askExportPath(this, prompts_, caption, filter, suffix, QString());
}

bool MomentCurvatureWindow::exportPng() {
    const QString path =
        exportName(QStringLiteral("Export PNG"), QStringLiteral("PNG (*.png)"), ".png");
    if (path.isEmpty()) return false;
    // The image is drawn anew from the curve at the current size of the chart view, so its
    // proportions follow the window.
    return runCommand(this, prompts_,
                      [&] { writePngFile(path, curveImage(curve_->curve, chartView->size(), 2)); });
}

bool MomentCurvatureWindow::exportSvg() {
    const QString path =
        exportName(QStringLiteral("Export SVG"), QStringLiteral("SVG (*.svg)"), ".svg");
    if (path.isEmpty()) return false;
    return runCommand(this, prompts_,
                      [&] { writeSvgFile(path, curveSvg(curve_->curve, chartView->size())); });
}

bool MomentCurvatureWindow::exportCsv() {
    const QString path =
        exportName(QStringLiteral("Export CSV"), QStringLiteral("CSV (*.csv)"), ".csv");
    if (path.isEmpty()) return false;
    // Takes the whole result rather than its chart, because the axial strains are not part of the
    // chart's series.
    return runCommand(this, prompts_,
                      [&] { writeFileBytes(localPath(path), momentCurvatureCsv(*curve_)); });
}

}  // namespace kavrin
