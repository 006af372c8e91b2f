/*
 * Shows the results of one folder as a chart with tables and notes, and exports what is on show.
 * The choice in the curve list decides the path: draw() sends the drift profile and the IDA views
 * to their own functions and reads a curve of a run with loadCurve(). What was read is kept in
 * curve_, drift_ or ida_, and the exports work from that kept data. display() empties the other
 * holders and hides their tables, so a view other than a curve must be stored after it has run.
 * Reading happens inside runCommand, and a read that yields nothing puts the placeholder chart
 * back.
 */
#include "results/curves_window.h"

#include "results/chart_export.h"

#include "charts/chart_drawing.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/curve_chart.h"
#include "results/recorder_file.h"
#include "ui/window_support.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavrin {

namespace {

// The items of the curve list: the first three in the order of CurveKind, then the views of a
// folder that are no curve of a run.
const char* const kKinds[] = {"Load–displacement", "Response history", "Modal periods",
                              "Drift profile",      "IDA curves",       "Collapse fragility"};
// Index of "Drift profile" in kKinds; the two must change together. Cast to CurveKind, 3 would be
// MomentCurvature, so drift is recognised by this index and not by the kind.
constexpr int kDriftKind = 3;

// Makes a new chart on each call, because a chart view takes ownership of the chart it is given.
QChart* placeholderChart() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Choose the results folder and press Draw"));
    return chart;
}

// Table text with six significant digits and "." as the decimal point: 0.0123456789 becomes
// 0.0123457 and 1234567 becomes 1.23457e+06.
QString general(double value) {
    return QString::number(value, 'g', 6);
}

}  // namespace

// Creates the widgets first, then the layouts, then the connections. display() and
// enableControls() reach into most of the widgets, so neither may run before all of them exist.
CurvesWindow::CurvesWindow(const Model& model, const Settings& settings,
                           const ScriptFolder& scriptFolder, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      scriptFolder_(scriptFolder),
      prompts_(prompts) {
    setObjectName(QStringLiteral("Curves"));
    setWindowTitle(QStringLiteral("Curves"));

    analysisLabel = new QLabel(this);
    analysisLabel->setObjectName(QStringLiteral("analysisLabel"));
    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    // Read-only, so that the text cannot part from folder_, which the reading uses; setFolder()
    // writes both.
    folderEdit->setReadOnly(true);
    folderEdit->setPlaceholderText(QStringLiteral("the folder OpenSees wrote its files into"));
    folderButton = plainButton(this, "folderButton", "Folder...");

    kindBox = new QComboBox(this);
    kindBox->setObjectName(QStringLiteral("kindBox"));
    // The position in the list is the value later cast to CurveKind, so the order of kKinds
    // matters. The text is decoded as UTF-8 because of the dash in the first item.
    for (const char* kind : kKinds)
        kindBox->addItem(QString::fromUtf8(kind));
    nodesEdit = new QLineEdit(this);
    nodesEdit->setObjectName(QStringLiteral("nodesEdit"));
    nodesEdit->setToolTip(QStringLiteral("Node numbers, separated by blanks or commas"));
    pickButton = plainButton(this, "pickButton", "Pick in View");
    pickButton->setToolTip(QStringLiteral("Click nodes in the model view"));
    dofBox = new QComboBox(this);
    dofBox->setObjectName(QStringLiteral("dofBox"));
    dofBox->addItems({QStringLiteral("X (1)"), QStringLiteral("Y (2)"), QStringLiteral("Z (3)")});
    baseShearBox = new QCheckBox(QStringLiteral("Base shear"), this);
    baseShearBox->setObjectName(QStringLiteral("baseShearBox"));
    gravityBox = new QCheckBox(QStringLiteral("Gravity phase"), this);
    gravityBox->setObjectName(QStringLiteral("gravityBox"));
    drawButton = plainButton(this, "drawButton", "Draw");
    // Enter in one of the input fields then presses Draw.
    drawButton->setDefault(true);

    chartView = new QChartView(placeholderChart(), this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(420, 300);
    // Columns 0 to 4 describe the period, 5 to 7 the mass ratios and 8 to 10 their sums.
    // fillPeriodTable() relies on these positions to hide and mark cells.
    periodTable = new QTableWidget(0, 11, this);
    periodTable->setObjectName(QStringLiteral("periodTable"));
    periodTable->setHorizontalHeaderLabels(
        {QStringLiteral("Mode"), QStringLiteral("λ"), QStringLiteral("ω (rad/s)"),
         QStringLiteral("T (s)"), QStringLiteral("f (Hz)"), QStringLiteral("X %"),
         QStringLiteral("Y %"), QStringLiteral("RZ %"), QStringLiteral("ΣX %"),
         QStringLiteral("ΣY %"), QStringLiteral("ΣRZ %")});
    periodTable->setToolTip(QStringLiteral(
        "The mass ratios of each mode and their sums (ModalProperties.txt); the sum that first "
        "reaches 90 % is marked"));
    periodTable->verticalHeader()->hide();
    periodTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    periodTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    periodTable->setMinimumWidth(340);
    limitEdit = new QLineEdit(this);
    limitEdit->setObjectName(QStringLiteral("limitEdit"));
    limitEdit->setPlaceholderText(QStringLiteral("none"));
    limitEdit->setToolTip(QStringLiteral("A drift limit in %, drawn as a vertical line"));
    limitEdit->setMaximumWidth(80);
    // Starts without columns, as their number depends on the records of the profile;
    // displayDrift() sets it.
    driftTable = new QTableWidget(0, 0, this);
    driftTable->setObjectName(QStringLiteral("driftTable"));
    driftTable->verticalHeader()->hide();
    driftTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    driftTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    driftTable->setMinimumWidth(340);
    idaTable = new QTableWidget(0, 0, this);
    idaTable->setObjectName(QStringLiteral("idaTable"));
    idaTable->verticalHeader()->hide();
    idaTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    idaTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    idaTable->setMinimumWidth(340);
    notesLabel = new QLabel(this);
    notesLabel->setObjectName(QStringLiteral("notesLabel"));
    notesLabel->setWordWrap(true);

    pngButton = plainButton(this, "pngButton", "PNG...");
    svgButton = plainButton(this, "svgButton", "SVG...");
    csvButton = plainButton(this, "csvButton", "CSV...");
    closeButton = plainButton(this, "closeButton", "Close");

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Results"), this), 0, 0);
    choices->addWidget(folderEdit, 0, 1, 1, 5);
    choices->addWidget(folderButton, 0, 6);
    choices->addWidget(new QLabel(QStringLiteral("Curve"), this), 1, 0);
    choices->addWidget(kindBox, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Nodes"), this), 1, 2);
    choices->addWidget(nodesEdit, 1, 3);
    choices->addWidget(pickButton, 1, 4);
    choices->addWidget(new QLabel(QStringLiteral("Direction"), this), 1, 5);
    choices->addWidget(dofBox, 1, 6);
    // The node list gets the spare width, since a response history may name many nodes.
    choices->setColumnStretch(3, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(baseShearBox);
    options->addWidget(gravityBox);
    options->addWidget(new QLabel(QStringLiteral("Drift limit (%)"), this));
    options->addWidget(limitEdit);
    options->addStretch(1);
    options->addWidget(drawButton);

    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(chartView, 1);
    chartRow->addWidget(periodTable);
    chartRow->addWidget(driftTable);
    chartRow->addWidget(idaTable);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Export"), this));
    buttons->addWidget(pngButton);
    buttons->addWidget(svgButton);
    buttons->addWidget(csvButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(analysisLabel);
    layout->addLayout(choices);
    layout->addLayout(options);
    layout->addLayout(chartRow, 1);
    layout->addWidget(notesLabel);
    layout->addLayout(buttons);

    connect(folderButton, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(pickButton, &QPushButton::clicked, this, [this] { emit nodePickRequested(); });
    connect(drawButton, &QPushButton::clicked, this, [this] { draw(); });
    connect(pngButton, &QPushButton::clicked, this, [this] { exportPng(); });
    connect(svgButton, &QPushButton::clicked, this, [this] { exportSvg(); });
    connect(csvButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    // Closing merely hides the window, so the folder and the drawn curve are still there when it
    // is shown again.
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
    // Connected after the list was filled: the first addItem changes the current index and would
    // otherwise call enableControls() during construction.
    connect(kindBox, &QComboBox::currentIndexChanged, this, [this] { enableControls(); });
    // Brings the empty window into a consistent state: placeholder chart, tables and notes hidden,
    // export buttons off.
    display(std::nullopt);
    resize(940, 640);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They must not run FormShow(), which would overwrite the user's choices.
void CurvesWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// Sets the heading and the curve kind when the analysis type differs from the one last taken. With
// the same type it returns at once, so a kind the user picked survives activating the window and
// pressing Draw.
void CurvesWindow::followAnalysisType() {
    if (settings_.ANA_TYPE == analysisTypeTaken_) return;
    analysisTypeTaken_ = settings_.ANA_TYPE;
    analysisLabel->setText(QStringLiteral("Analysis Case: %1")
                               .arg(QString::fromStdString(analysisTypeName(settings_.ANA_TYPE))));
    // Works because the first three list items follow CurveKind: type 3 selects item 0, type 4
    // item 2 and type 5 item 1.
    kindBox->setCurrentIndex(int(curveKindOf(settings_.ANA_TYPE)));
    // Needed besides the signal of the list, which stays silent when the index does not change:
    // from type 1 to type 3 it remains 0, yet the gravity box now applies.
    enableControls();
}

// Resets the kind, the node and the direction to the settings each time the window is opened. The
// folder is treated apart, see below.
void CurvesWindow::FormShow() {
    // Forgets the type taken before, so that followAnalysisType() sets the heading and kind even
    // if the type is still the same.
    analysisTypeTaken_ = 0;
    followAnalysisType();
    nodesEdit->setText(QString::number(settings_.CTRL_NODE));
    // Directions 1 to 3 are items 0 to 2; with another control direction the box keeps its item.
    if (settings_.CTRL_DOF >= 1 && settings_.CTRL_DOF <= 3)
        dofBox->setCurrentIndex(settings_.CTRL_DOF - 1);
    // Compared with the script folder last taken, not with folder_. A folder the user chose by
    // hand thus stays on reopening until the script folder itself changes.
    if (!scriptFolder_.path.isEmpty() && scriptFolder_.path != scriptFolderTaken_) {
        scriptFolderTaken_ = scriptFolder_.path;
        setFolder(scriptFolder_.path);
    }
    enableControls();
}

// Enables the inputs that the chosen kind uses. It must run after a change of the kind and after a
// change of the analysis type, since the gravity box depends on both.
void CurvesWindow::enableControls() {
    // For the items after the third the cast gives neither LoadDisplacement nor ModalPeriods, so
    // both boxes below are switched off for them.
    const auto kind = CurveKind(kindBox->currentIndex());
    // An IDA's views read the whole folder: no node, direction or option of a curve applies.
    const bool nodes = kind != CurveKind::ModalPeriods && !idaViewChosen();
    nodesEdit->setEnabled(nodes);
    pickButton->setEnabled(nodes);
    dofBox->setEnabled(nodes);
    // A drift profile covers all storeys: it takes a direction and a limit but no nodes, so the
    // node controls set above are switched off again for it.
    const bool drift = kindBox->currentIndex() == kDriftKind;
    nodesEdit->setEnabled(nodes && !drift);
    pickButton->setEnabled(nodes && !drift);
    limitEdit->setEnabled(drift);
    // A box that does not apply is not left ticked, as if it did.
    for (auto [box, applies] :
         {std::pair{baseShearBox, kind == CurveKind::LoadDisplacement},
          std::pair{gravityBox, kind == CurveKind::LoadDisplacement &&
                                    settings_.ANA_TYPE == GRAVITY_PUSHOVER}}) {
        box->setEnabled(applies);
        // The tick is not remembered: after switching to another kind and back the user has to set
        // it again.
        if (!applies) box->setChecked(false);
    }
}

// Passes every event on to QDialog. A chart already drawn stays on show after the type changed,
// until the next draw.
bool CurvesWindow::event(QEvent* event) {
    // Back in the window after the analysis was changed elsewhere: the heading follows it.
    if (event->type() == QEvent::WindowActivate) followAnalysisType();
    return QDialog::event(event);
}

// Asks for a file and takes the folder it lies in: picking /runs/a/node1.out gives /runs/a.
// Cancelling returns false and keeps the folder. Nothing is drawn yet.
bool CurvesWindow::chooseFolder() {
    const QString file =
        prompts_.openFileNameIn(this, QStringLiteral("Any file of the results"), QString(),
                                folder_.isEmpty() ? scriptFolder_.path : folder_);
    if (file.isEmpty()) return false;
    setFolder(QFileInfo(file).absolutePath());
    return true;
}

// folder_ keeps the path as given, for reading; the separators of the platform appear in the field
// alone.
void CurvesWindow::setFolder(const QString& folder) {
    folder_ = folder;
    folderEdit->setText(QDir::toNativeSeparators(folder));
}

// Turns the controls into a request for loadCurve(). The list must stand on one of its first three
// items, which draw() ensures by branching off the others first. Call it inside runCommand, as
// draw() does, because the node numbers are parsed here.
CurveRequest CurvesWindow::request() const {
    CurveRequest r;
    r.kind = CurveKind(kindBox->currentIndex());
    if (r.kind != CurveKind::ModalPeriods) {
        // "12, 15;20" gives the nodes 12, 15 and 20, and blanks at either end add nothing. An
        // empty field gives an empty list, which is left to loadCurve() to judge.
        static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
        for (const QString& word : nodesEdit->text().split(separators, Qt::SkipEmptyParts))
            r.nodes.push_back(parseInt(word.toStdString()));
    }
    r.dof = dofBox->currentIndex() + 1;
    r.baseShear = baseShearBox->isEnabled() && baseShearBox->isChecked();
    r.gravityPhase = gravityBox->isEnabled() && gravityBox->isChecked();
    return r;
}

// Direction 2 for item Y, otherwise 1. Z would also give 1, so drawDrift() turns Z down before it
// asks for the direction.
int CurvesWindow::driftDirection() const {
    return dofBox->currentIndex() == 1 ? 2 : 1;
}

// The limit in percent, or 0 for an empty field, which stands for no limit. A value outside
// kDriftLimitRange throws CommandError, so text not yet checked has to be read inside runCommand.
double CurvesWindow::driftLimit() const {
    const QString text = limitEdit->text().trimmed();
    if (text.isEmpty()) return 0;
    const double limit = parseReal(text.toStdString());
    if (auto problem = rangeProblem(kDriftLimitRange, false, limit))
        throw CommandError("the drift limit in % " + *problem);
    return limit;
}

// Draws the drift profile of a given folder without asking the user. Returns the result of draw().
bool CurvesWindow::showDriftProfile(const QString& folder) {
    setFolder(folder);
    kindBox->setCurrentIndex(kDriftKind);
    // Z has no storey drift and drawDrift() would refuse it, so X is taken instead.
    if (dofBox->currentIndex() == 2) dofBox->setCurrentIndex(0);
    return draw();
}

// Reads the profile inside runCommand and displays it afterwards. If loading throws, profile stays
// empty and the placeholder replaces the older chart.
bool CurvesWindow::drawDrift() {
    std::optional<DriftProfile> profile;
    const bool read = runCommand(this, prompts_, [&] {
        if (folder_.isEmpty())
            throw CommandError(
                "no results folder was chosen: press Folder... and pick any file "
                "OpenSees wrote, or the suite.txt of a suite");
        if (dofBox->currentIndex() == 2)
            throw CommandError("storey drifts are measured in X or Y, not in Z");
        // Called just for its check, with the result dropped: a bad limit is reported before any
        // file is read, and displayDrift(), which runs outside runCommand, can then read the same
        // text again.
        driftLimit();
        profile = loadDriftProfile(model_, settings_, localPath(folder_));
        checkDriftDirection(*profile, driftDirection());
    });
    if (profile)
        displayDrift(std::move(*profile));
    else
        display(std::nullopt);
    return read;
}

void CurvesWindow::displayDrift(DriftProfile profile) {
    // Must come before drift_ is set, because display() resets drift_, hides this table and
    // disables the exports.
    display(std::nullopt);
    drift_ = std::move(profile);
    // Refers to the stored profile; the parameter has been moved from and must not be used below.
    const DriftProfile& p = *drift_;
    // The arrays of the profile count directions from 0: X is 0 and Y is 1.
    const int d = driftDirection() - 1;
    showChart(chartView, makeDriftChart(p, driftDirection(), driftLimit()));
    QStringList headers = {QStringLiteral("Storey"), QStringLiteral("Level"),
                           QStringLiteral("Height")};
    // The headings and the cells of every row go through this one list, which keeps the columns
    // matched to their records.
    const std::vector<const DriftRecord*> along = recordsAlong(p, driftDirection());
    for (const DriftRecord* r : along)
        headers.append(QString::fromStdString(r->name) + QStringLiteral(" (%)"));
    headers.append({QStringLiteral("Mean (%)"), QStringLiteral("Mean+1SD (%)")});
    const int storeys = int(p.layout.storeys.size());
    // Removes the old cells too. The roof row leaves Level and Height unset, and after a drawing
    // with more storeys they would still show the numbers of a storey.
    driftTable->clear();
    // Three fixed columns, one per record and two for the statistics: seven records make 12
    // columns.
    driftTable->setColumnCount(int(headers.size()));
    driftTable->setHorizontalHeaderLabels(headers);
    // One row more than there are storeys, for the roof.
    driftTable->setRowCount(storeys + 1);
    auto cell = [&](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        driftTable->setItem(row, column, item);
    };
    // The top storey first, as the chart shows it.
    for (int i = 0; i < storeys; ++i) {
        // With three storeys, storey 1 goes to row 2 and storey 3 to row 0; the roof follows in
        // row 3.
        const int row = storeys - 1 - i;
        const Storey& storey = p.layout.storeys[size_t(i)];
        cell(row, 0, QString::number(i + 1));
        cell(row, 1, general(storey.level));
        cell(row, 2, general(storey.height));
        // The drifts are stored as ratios and shown in percent: 0.0125 appears as 1.25.
        int column = 3;
        for (const DriftRecord* r : along)
            cell(row, column++, general(r->peakDrift[d][size_t(i)] * 100));
        cell(row, column++, general(p.mean[d][size_t(i)] * 100));
        cell(row, column, general(p.meanPlusSd[d][size_t(i)] * 100));
    }
    // Roof values are displacements, so unlike the drifts above they are not multiplied by 100.
    cell(storeys, 0, QStringLiteral("Roof"));
    int column = 3;
    for (const DriftRecord* r : along)
        cell(storeys, column++, general(r->peakRoof[d]));
    cell(storeys, column++, general(p.meanRoof[d]));
    cell(storeys, column, general(p.meanPlusSdRoof[d]));
    driftTable->setVisible(true);
    QStringList notes;
    for (const std::string& note : p.notes)
        notes.append(QStringLiteral("Missing: ") + QString::fromStdString(note));
    for (const std::string& warning : p.layout.warnings)
        notes.append(QStringLiteral("Warning: ") + QString::fromStdString(warning));
    // Added to every profile, because the column headings say percent, which does not hold for the
    // roof row.
    notes.append(QStringLiteral("The last row holds the peak roof displacements."));
    notesLabel->setText(notes.join(QLatin1Char('\n')));
    notesLabel->setVisible(true);
    // display() switched these off, as there is no curve; the stored profile can be exported.
    for (QPushButton* b : {pngButton, svgButton, csvButton})
        b->setEnabled(true);
}

// Reads and shows what the controls ask for, and returns whether the reading succeeded. The
// analysis type is followed first because that may change the kind tested next.
bool CurvesWindow::draw() {
    followAnalysisType();
    if (kindBox->currentIndex() == kDriftKind) return drawDrift();
    if (auto view = idaViewChosen()) return drawIda(*view);
    std::optional<Curve> drawn;
    const bool read = runCommand(this, prompts_, [&] {
        if (folder_.isEmpty())
            throw CommandError(
                "no results folder was chosen: press Folder... and pick any file "
                "OpenSees wrote");
        // If request() or loadCurve() throws, drawn stays empty and display() below clears the
        // older curve.
        drawn = loadCurve(model_, settings_, localPath(folder_), request());
    });
    display(std::move(drawn));
    return read;
}

// Fills the rows that display() has already set, so the row count must not exceed the number of
// periods. Mass ratios are either absent or one per mode, as loadCurve() refuses differing
// numbers; one row index therefore serves both lists.
void CurvesWindow::fillPeriodTable(const Curve& curve) {
    const bool ratios = !curve.massRatios.empty();
    for (int column = 5; column < periodTable->columnCount(); ++column)
        periodTable->setColumnHidden(column, !ratios);
    // The first mode whose sum reaches 90 %, per direction (0 none).
    double ModalMassRatio::* const sums[] = {&ModalMassRatio::cumulativeX,
                                             &ModalMassRatio::cumulativeY,
                                             &ModalMassRatio::cumulativeRZ};
    int reaching[3] = {};
    // Searches all modes, not just those listed: if the sum reaches 90 % at mode 120, no cell of a
    // table of 100 rows is marked.
    for (int k = 0; k < 3 && ratios; ++k)
        reaching[k] = firstModeReaching(curve.massRatios, sums[k]);
    for (int row = 0; row < periodTable->rowCount(); ++row) {
        const ModalPeriod& p = curve.periods[size_t(row)];
        QStringList cells = {QString::number(p.mode), general(p.lambda), general(p.omega),
                             general(p.T), general(p.f)};
        if (ratios) {
            const ModalMassRatio& r = curve.massRatios[size_t(row)];
            for (double value : {r.X, r.Y, r.RZ, r.cumulativeX, r.cumulativeY, r.cumulativeRZ})
                cells.append(general(value));
        }
        for (int column = 0; column < int(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Columns 8, 9 and 10 belong to reaching[0], [1] and [2]. The test of the column comes
            // first because it keeps the index from going below 0.
            if (column >= 8 && reaching[column - 8] == p.mode) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(200, 240, 200));
                item->setToolTip(QStringLiteral("90 % of the mass is reached at this mode"));
            }
            periodTable->setItem(row, column, item);
        }
    }
    // Wide enough for every column shown, as far as the window leaves room beside the chart.
    const int width = periodTable->horizontalHeader()->length() + 2 * periodTable->frameWidth() +
                      periodTable->verticalScrollBar()->sizeHint().width();
    // A width of 200 becomes 340 and one of 900 becomes 720, beyond which the table scrolls.
    // Hidden columns add nothing to the header length, so without mass ratios the table can be
    // narrower.
    periodTable->setMinimumWidth(std::clamp(width, 340, 720));
}

// Makes CURVE the content of the window, or empties the window when there is none. The drift
// display builds on the empty state.
void CurvesWindow::display(std::optional<Curve> curve) {
    curve_ = std::move(curve);
    // The exports look at ida_ and drift_ before curve_, so one left over here would be exported
    // in place of the new curve.
    drift_.reset();
    ida_.reset();
    driftTable->setVisible(false);
    idaTable->setVisible(false);
    showChart(chartView, curve_ ? makeCurveChart(*curve_) : placeholderChart());
    const bool periods = curve_ && curve_->kind == CurveKind::ModalPeriods;
    periodTable->setVisible(periods);
    // The table lists what the chart draws; the note says how many more the CSV data holds.
    periodTable->setRowCount(periods ? int(std::min(curve_->periods.size(), kMostChartedModes))
                                     : 0);
    // Comes after the row count is set, which fillPeriodTable() takes as its limit.
    if (periods) fillPeriodTable(*curve_);
    QStringList notes;
    if (curve_)
        for (const std::string& note : curve_->notes)
            notes.append(QStringLiteral("Note: ") + QString::fromStdString(note));
    notesLabel->setText(notes.join(QLatin1Char('\n')));
    notesLabel->setVisible(!notes.isEmpty());
    for (QPushButton* b : {pngButton, svgButton, csvButton})
        b->setEnabled(curve_.has_value());
}

// Takes over a node clicked in the model view. A response history collects nodes; the other kinds
// replace the one in the field.
void CurvesWindow::notePickedNode(int node) {
    // Clicks after the window was closed are not meant for it.
    if (!isVisible()) return;
    const QString number = QString::number(node);
    if (CurveKind(kindBox->currentIndex()) == CurveKind::ResponseHistory) {
        static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
        QStringList nodes = nodesEdit->text().split(separators, Qt::SkipEmptyParts);
        // A node already listed changes nothing, so the files are not read again.
        if (nodes.contains(number)) return;
        nodes.append(number);
        nodesEdit->setText(nodes.join(QLatin1Char(' ')));
    } else {
        nodesEdit->setText(number);
    }
    // Redraws at once when a curve is on show. Before the first drawing, after a failed one or
    // with a drift profile on show, the click just fills the field.
    if (curve_) draw();
}

// Returns an empty path when there is nothing to export, which the callers treat as no export.
// With a path in hand, one of the three results is present, so their last branch may dereference
// curve_.
QString CurvesWindow::exportName(const QString& caption, const QString& filter,
                                 const QString& suffix) {
    if (!curve_ && !drift_ && !ida_) return {};
    // Exports go where exports went last, or beside the results they were drawn from.
    return askExportPath(this, prompts_, caption, filter, suffix, folder_);
}

bool CurvesWindow::exportPng() {
    const QString path = exportName(QStringLiteral("Export PNG"), QStringLiteral("PNG (*.png)"),
                                    QStringLiteral(".png"));
    if (path.isEmpty()) return false;
    // The drift limit is read from its field again and may throw if it was edited since the
    // drawing, so the picture is made inside runCommand.
    return runCommand(this, prompts_, [&] {
        // Twice the pixels of the chart on show, so that the picture prints sharp.
        writePngFile(path, ida_      ? idaImage(2)
                           : drift_ ? driftImage(*drift_, driftDirection(), driftLimit(),
                                                 chartView->size(), 2)
                                    : curveImage(*curve_, chartView->size(), 2));
    });
}

// Takes the size of the chart on show for its proportions; a vector picture needs no factor for
// sharpness.
bool CurvesWindow::exportSvg() {
    const QString path = exportName(QStringLiteral("Export SVG"), QStringLiteral("SVG (*.svg)"),
                                    QStringLiteral(".svg"));
    if (path.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        writeSvgFile(path,
                     ida_     ? idaSvg()
                     : drift_ ? driftSvg(*drift_, driftDirection(), driftLimit(), chartView->size())
                              : curveSvg(*curve_, chartView->size()));
    });
}

// Writes the data rather than the picture: for modal periods every mode is included, also those
// beyond the rows of the table.
bool CurvesWindow::exportCsv() {
    const QString path = exportName(QStringLiteral("Export CSV"), QStringLiteral("CSV (*.csv)"),
                                    QStringLiteral(".csv"));
    if (path.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        writeFileBytes(localPath(path), ida_     ? idaViewCsv(*ida_, idaView_)
                                        : drift_ ? driftCsv(*drift_, driftDirection())
                                                 : curveCsv(*curve_));
    });
}

}  // namespace kavrin
