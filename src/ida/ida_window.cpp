/*
 * Runs an incremental dynamic analysis from a dialog: it gathers records and options, drives a
 * runner and shows its states and results. The controls are filled from the stored choices when
 * the window is shown, and edits are written back to them as they happen. Run checks the choices,
 * locks the folder, copies the model and hands all of it to a new runner, whose signals then
 * update the record table, the run table and the progress bar. When the runner finishes, the lock
 * is dropped and the results are read back from the folder into the charts and tables.
 */
#include "ida/ida_window.h"

#include "charts/chart_drawing.h"
#include "ida/ida_views.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "records/spectrum_view.h"
#include "ui/prompts.h"
#include "ui/record_table.h"
#include "ui/window_support.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kavrin {

namespace {

// The values are column numbers and follow the order of the header labels set in the constructor;
// the last member of each is the number of columns. A column added here needs its label at the
// same place there.
enum RecordColumn { kFile, kUnit, kDirection, kState, kProgress, kRecordColumns };
enum RunColumn { kRunRecord, kRunLevel, kRunState, kRunDrift, kRunDetail, kRunColumns };
// These are tab indices and must match the order of the addTab calls, since tabs are chosen and
// compared by them.
enum Tab { kSpectraTab, kRunsTab, kCurvesTab, kFragilityTab };

const QColor kFailedColour(0xc0, 0, 0);

QString general(double value) {
    return QString::fromStdString(formatGeneral(value));
}

int defaultJobs() {
    // At least 1, whatever Qt reports, because the number goes into a spin box that starts at 1.
    return std::max(1, QThread::idealThreadCount());
}

QChart* placeholderChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    return chart;
}

// The value of the field EDIT, named NAME in a message.
double fieldValue(const QLineEdit* edit, const char* name) {
    // The parser's message knows nothing of the form, so the field's name is put before it: an
    // error in the first level reads "First: ..." and tells the user where to look.
    try {
        return parseReal(edit->text().trimmed().toStdString());
    } catch (const FormatError& error) {
        throw FormatError(std::string(name) + ": " + error.what());
    }
}

}  // namespace

// Builds the widgets first, then connects the buttons, then sets their states. That order matters:
// enableControls reads the tables, the buttons and the option fields, so all of them must exist
// before it is called. The choices are not loaded here but in FormShow, each time the window is
// shown.
IdaWindow::IdaWindow(Model& model, const Settings& settings, IdaChoices& choices, Prompts& prompts,
                     std::function<QString()> findOpenSees, QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      choices_(choices),
      prompts_(prompts),
      findOpenSees_(std::move(findOpenSees)) {
    setObjectName(QStringLiteral("Ida"));
    setWindowTitle(QStringLiteral("Incremental Dynamic Analysis"));
    setModal(false);

    recordTable = new QTableWidget(0, kRecordColumns, this);
    recordTable->setObjectName(QStringLiteral("recordTable"));
    recordTable->setHorizontalHeaderLabels({QStringLiteral("Record"), QStringLiteral("Unit"),
                                            QStringLiteral("Direction"), QStringLiteral("State"),
                                            QStringLiteral("Progress")});
    recordTable->horizontalHeader()->setSectionResizeMode(kFile, QHeaderView::Stretch);
    recordTable->horizontalHeader()->setSectionResizeMode(kProgress, QHeaderView::Stretch);
    recordTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordTable->verticalHeader()->hide();
    recordTable->setWordWrap(true);

    addButton = plainButton(this, "addButton", "Add Record...");
    removeButton = plainButton(this, "removeButton", "Remove");
    runButton = plainButton(this, "runButton", "Run");
    runButton->setDefault(true);
    cancelButton = plainButton(this, "cancelButton", "Cancel");
    cancelButton->setToolTip(QStringLiteral("Stops every run going on; the finished runs stay"));
    curvesButton = plainButton(this, "curvesButton", "Show in Curves");
    curvesButton->setToolTip(QStringLiteral(
        "The IDA curves or the collapse fragility of the folder in the Curves window"));
    closeButton = plainButton(this, "closeButton", "Close");

    runTable = new QTableWidget(0, kRunColumns, this);
    runTable->setObjectName(QStringLiteral("runTable"));
    runTable->setHorizontalHeaderLabels({QStringLiteral("Record"), QStringLiteral("Level (g)"),
                                         QStringLiteral("State"), QStringLiteral("Peak drift (%)"),
                                         QStringLiteral("Detail")});
    runTable->horizontalHeaderItem(kRunDrift)->setToolTip(
        QStringLiteral("The peak storey drift ratio of the run, in the record's direction"));
    runTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    runTable->horizontalHeader()->setSectionResizeMode(kRunDetail, QHeaderView::Stretch);
    runTable->verticalHeader()->hide();
    runTable->setEditTriggers(QAbstractItemView::NoEditTriggers);

    spectrumView = new SpectrumView(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(spectrumView, QStringLiteral("Spectra"));
    tabs->addTab(runTable, QStringLiteral("Runs"));
    tabs->addTab(makeResultsTab(idaChart, idaTable, "ida"), QStringLiteral("IDA curves"));
    tabs->addTab(makeResultsTab(fragilityChart, fragilityTable, "fragility"),
                 QStringLiteral("Collapse fragility"));

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    // The bar counts thousandths of the runner's fraction done, so a fraction of 0.25 is shown as
    // 250.
    progress->setRange(0, 1000);
    progress->setValue(0);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);

    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(addButton);
    tableButtons->addWidget(removeButton);
    tableButtons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(recordTable, 1);
    left->addLayout(tableButtons);
    left->addWidget(makeOptions());
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(tabs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(curvesButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(progress);
    layout->addWidget(summary);
    layout->addLayout(buttons);
    resize(1180, 620);

    connect(addButton, &QPushButton::clicked, this, [this] { addRecord(); });
    connect(removeButton, &QPushButton::clicked, this, &IdaWindow::removeSelected);
    connect(runButton, &QPushButton::clicked, this, [this] { run(); });
    connect(cancelButton, &QPushButton::clicked, this, &IdaWindow::cancel);
    // The signal carries the folder as typed and the view to open: 1 for the fragility tab, 0 for
    // whichever other tab is in front.
    connect(curvesButton, &QPushButton::clicked, this, [this] {
        emit curvesRequested(folderEdit->text().trimmed(),
                             tabs->currentIndex() == kFragilityTab ? 1 : 0);
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Remove is enabled only with a selection, so each change of the selection has to refresh the
    // buttons.
    connect(recordTable, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    enableControls();
}

IdaWindow::~IdaWindow() = default;

// Creates the option fields, lays them out in a grid and connects them. The fields get their real
// contents later from FormShow; apart from the mode and the number of jobs, they are left here at
// their widgets' defaults.
QWidget* IdaWindow::makeOptions() {
    auto* box = new QWidget(this);
    levelsButton = new QRadioButton(QStringLiteral("Fixed levels (g)"), box);
    levelsButton->setObjectName(QStringLiteral("levelsButton"));
    levelsButton->setToolTip(QStringLiteral("Every record at every level"));
    huntButton = new QRadioButton(QStringLiteral("Hunt and fill"), box);
    huntButton->setObjectName(QStringLiteral("huntButton"));
    huntButton->setToolTip(QStringLiteral(
        "Each record's levels grow by a growing step until it collapses; then the gap between "
        "the last stable and the first collapsed level is filled"));
    auto* modes = new QButtonGroup(box);
    modes->addButton(levelsButton);
    modes->addButton(huntButton);
    levelsButton->setChecked(true);
    levelsEdit = new QLineEdit(box);
    levelsEdit->setObjectName(QStringLiteral("levelsEdit"));
    levelsEdit->setPlaceholderText(QStringLiteral("0.1, 0.2, 0.4, 0.6, 0.8, 1"));
    levelsEdit->setToolTip(QStringLiteral("Increasing levels in g, separated by commas or blanks"));
    runsBox = new QSpinBox(box);
    runsBox->setObjectName(QStringLiteral("runsBox"));
    runsBox->setRange(1, 100);
    runsBox->setToolTip(QStringLiteral("The most runs per record"));
    firstEdit = new QLineEdit(box);
    firstEdit->setObjectName(QStringLiteral("firstEdit"));
    firstEdit->setToolTip(QStringLiteral("The first level in g"));
    stepEdit = new QLineEdit(box);
    stepEdit->setObjectName(QStringLiteral("stepEdit"));
    stepEdit->setToolTip(
        QStringLiteral("The first step in g; each next step is half of it larger"));

    measureBox = new QComboBox(box);
    measureBox->setObjectName(QStringLiteral("measureBox"));
    measureBox->addItems({QStringLiteral("Sa(T1)"), QStringLiteral("PGA")});
    measureBox->setToolTip(QStringLiteral("The intensity the records are scaled to"));
    periodEdit = new QLineEdit(box);
    periodEdit->setObjectName(QStringLiteral("periodEdit"));
    periodEdit->setPlaceholderText(QStringLiteral("from a modal run"));
    // Wide enough to show the whole placeholder, which says what a blank T1 means.
    periodEdit->setMinimumWidth(
        periodEdit->fontMetrics().horizontalAdvance(periodEdit->placeholderText()) + 16);
    periodEdit->setToolTip(QStringLiteral("T1 in s; blank: from a modal run of the model"));
    dampingEdit = new QLineEdit(box);
    dampingEdit->setObjectName(QStringLiteral("dampingEdit"));
    dampingEdit->setToolTip(QStringLiteral("The damping ratio of the spectra Sa(T1) is read from"));
    collapseEdit = new QLineEdit(box);
    collapseEdit->setObjectName(QStringLiteral("collapseEdit"));
    collapseEdit->setToolTip(
        QStringLiteral("A run has collapsed when its peak storey drift passes this, in %"));
    folderEdit = new QLineEdit(box);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setToolTip(
        QStringLiteral("The IDA folder: a folder per record and run goes into it"));
    jobsBox = new QSpinBox(box);
    jobsBox->setObjectName(QStringLiteral("jobsBox"));
    jobsBox->setRange(1, 256);
    jobsBox->setValue(defaultJobs());
    jobsBox->setToolTip(QStringLiteral("How many runs go at once (the number of cores)"));
    runAllBox = new QCheckBox(QStringLiteral("Run all (also runs that finished)"), box);
    runAllBox->setObjectName(QStringLiteral("runAllBox"));

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(levelsButton, 0, 0);
    grid->addWidget(levelsEdit, 0, 1, 1, 5);
    grid->addWidget(huntButton, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Runs"), box), 1, 1, Qt::AlignRight);
    grid->addWidget(runsBox, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("First (g)"), box), 1, 3, Qt::AlignRight);
    auto* huntRow = new QHBoxLayout;
    huntRow->addWidget(firstEdit);
    huntRow->addWidget(new QLabel(QStringLiteral("Step (g)"), box));
    huntRow->addWidget(stepEdit);
    grid->addLayout(huntRow, 1, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Intensity"), box), 2, 0);
    grid->addWidget(measureBox, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("T1 (s)"), box), 2, 2, Qt::AlignRight);
    grid->addWidget(periodEdit, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Damping"), box), 2, 4, Qt::AlignRight);
    grid->addWidget(dampingEdit, 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("Collapse drift (%)"), box), 3, 0);
    grid->addWidget(collapseEdit, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Runs at once"), box), 3, 2, Qt::AlignRight);
    grid->addWidget(jobsBox, 3, 3);
    grid->addWidget(runAllBox, 3, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("IDA folder"), box), 4, 0);
    grid->addWidget(folderEdit, 4, 1, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Connected only after the initial values above are set: a signal fired earlier could make
    // noteChoices store a form that is only partly built.
    for (QLineEdit* edit :
         {levelsEdit, firstEdit, stepEdit, periodEdit, dampingEdit, collapseEdit, folderEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { noteChoices(); });
    // Of the typed fields only T1 and the damping change what the spectra show, so only these two
    // redraw them.
    for (QLineEdit* edit : {periodEdit, dampingEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { updateSpectra(); });
    connect(folderEdit, &QLineEdit::textChanged, this, [this] { enableControls(); });
    for (QSpinBox* spin : {runsBox, jobsBox})
        connect(spin, &QSpinBox::valueChanged, this, [this] { noteChoices(); });
    // The measure decides whether T1 and the damping can be edited, so the controls are refreshed
    // along with the choices.
    connect(measureBox, &QComboBox::currentIndexChanged, this, [this] {
        noteChoices();
        enableControls();
    });
    // One connection serves both modes: the two buttons exclude each other, so choosing either one
    // toggles this one.
    connect(levelsButton, &QRadioButton::toggled, this, [this] {
        noteChoices();
        enableControls();
    });
    return box;
}

// Makes a tab with a chart above a table and hands both back through the reference parameters. The
// name is the prefix of the object names: "ida" gives "idaChart" and "idaTable". Until results
// exist the chart holds only a title that says what to do.
QWidget* IdaWindow::makeResultsTab(QChartView*& chart, QTableWidget*& table, const char* name) {
    auto* tab = new QWidget(this);
    chart = new QChartView(placeholderChart(QStringLiteral("Run the IDA to see its results")), tab);
    chart->setObjectName(QString::fromLatin1(name) + QStringLiteral("Chart"));
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setMinimumSize(320, 220);
    table = new QTableWidget(0, 0, tab);
    table->setObjectName(QString::fromLatin1(name) + QStringLiteral("Table"));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setMaximumHeight(150);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart, 1);
    layout->addWidget(table);
    return tab;
}

void IdaWindow::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading then would replace text that is half typed and was never stored, so only
    // a show made by the program fills the controls.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void IdaWindow::closeEvent(QCloseEvent* event) {
    // The runs go on while the window is hidden; showing it again shows them.
    event->accept();
}

// Fills the controls from the stored choices. Each setter may fire a change signal that leads to
// noteChoices, which would overwrite the choices with a form filled halfway; loading_ holds back
// both that and the redrawing of the spectra until the end, where they are drawn once.
void IdaWindow::FormShow() {
    // While an IDA runs its rows show the runs' states: the controls stay as they are.
    if (isRunning()) return;
    loading_ = true;
    const IdaChoices c = choices_;
    recordTable->setRowCount(0);
    for (const RecordSource& source : c.records)
        addRow(source);
    const IdaOptions& o = c.options;
    (o.mode == IdaMode::HuntFill ? huntButton : levelsButton)->setChecked(true);
    QStringList levels;
    for (double level : o.levels)
        levels.append(general(level));
    levelsEdit->setText(levels.join(QStringLiteral(", ")));
    runsBox->setValue(o.runs);
    firstEdit->setText(general(o.first));
    stepEdit->setText(general(o.step));
    measureBox->setCurrentIndex(o.measure == IntensityMeasure::Pga ? 1 : 0);
    // A period of 0 or less stands for one not given and is shown as a blank field;
    // choicesOfControls likewise leaves the period at its default when the field is blank.
    periodEdit->setText(o.period > 0 ? general(o.period) : QString());
    dampingEdit->setText(general(o.damping));
    collapseEdit->setText(general(o.collapseDrift));
    // Has to follow the rows of the stored records, because addRow proposes a folder when the
    // field is blank and the stored folder, even an empty one, must win. The record taken from the
    // settings is added after this line, so for that one the proposal stands.
    folderEdit->setText(QDir::toNativeSeparators(QString::fromStdString(c.folder)));
    jobsBox->setValue(c.jobs > 0 ? c.jobs : defaultJobs());
    // The record of the analysis settings, when nothing was chosen yet.
    if (c.records.empty() && !settings_.GM_FILE.empty() &&
        QFileInfo(QString::fromStdString(settings_.GM_FILE)).isFile())
        addRow({settings_.GM_FILE, &accelerationUnits().front(), settings_.GM_DIR});
    // The controls hold the choices now; a record taken from the settings is not one until it
    // is changed or run.
    loading_ = false;
    updateSpectra();
    enableControls();
}

// A period found for the former model says nothing about the new one, so it is forgotten together
// with the old file name.
void IdaWindow::modelReplaced(const QString& modelFile) {
    modelFile_ = modelFile;
    setFirstPeriod(0);
}

void IdaWindow::setFirstPeriod(double seconds) {
    // 0 means that no period is known; negative values and NaN end up there too, as neither
    // compares above 0.
    knownPeriod_ = seconds > 0 ? seconds : 0;
    updateSpectra();
}

// Asks for files and adds a row for each, with the first unit of the list and the direction of the
// analysis settings as a start. Returns false, with nothing changed, when no file was chosen.
bool IdaWindow::addRecord() {
    const QStringList files = askRecordFiles(this, prompts_);
    if (files.isEmpty()) return false;
    // The choices are noted and the spectra drawn once, of every record added: each reads them
    // all.
    for (const QString& file : files)
        addRow({localPath(file), &accelerationUnits().front(), settings_.GM_DIR});
    noteChoices();
    updateSpectra();
    enableControls();
    return true;
}

void IdaWindow::addRecord(const RecordSource& source) {
    addRow(source);
    noteChoices();
    updateSpectra();
    enableControls();
}

// Only builds the row. The callers note the choices, redraw the spectra and refresh the buttons
// afterwards, so that several rows can be added at the cost of one update.
void IdaWindow::addRow(const RecordSource& source) {
    const QString file = QString::fromStdString(source.file);
    const int row = recordTable->rowCount();
    recordTable->insertRow(row);
    // The name says which record it is; the whole path is in its tip.
    recordTable->setItem(row, kFile, readOnlyItem(QFileInfo(file).fileName()));
    // The cell shows just the file name, so the full path is kept as its data; recordsOfTable
    // reads the path from there and not from the text.
    recordTable->item(row, kFile)->setData(Qt::UserRole, file);
    recordTable->item(row, kFile)->setToolTip(QDir::toNativeSeparators(file));
    auto* unitBox = new QComboBox(recordTable);
    const std::vector<AccelerationUnit>& units = accelerationUnits();
    for (const AccelerationUnit& unit : units)
        unitBox->addItem(QString::fromLatin1(unit.name));
    // The unit is matched by name, so the pointer in the source need not point into this list. A
    // null unit or a name that is not found selects the first entry.
    const auto unit = std::find_if(units.begin(), units.end(), [&](const AccelerationUnit& u) {
        return source.unit && std::string_view(u.name) == source.unit->name;
    });
    unitBox->setCurrentIndex(unit == units.end() ? 0 : int(unit - units.begin()));
    unitBox->setToolTip(QStringLiteral("The unit of the record's values"));
    recordTable->setCellWidget(row, kUnit, unitBox);
    QComboBox* directionBox = recordDirectionBox(recordTable, source.direction);
    recordTable->setCellWidget(row, kDirection, directionBox);
    recordTable->setItem(row, kState, readOnlyItem(QString()));
    recordTable->setItem(row, kProgress, readOnlyItem(QString()));
    // Connected after both boxes have their start values, so that filling the row does not count
    // as a change by the user.
    for (QComboBox* box : {unitBox, directionBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            noteChoices();
            updateSpectra();
        });
    // Proposes a folder "ida" beside the record: /data/quakes/a.txt gives /data/quakes/ida. This
    // must stay the last step, since setting the text fires noteChoices, which reads every row and
    // needs the unit and direction boxes of the new one in place. A folder already given is kept.
    if (folderEdit->text().trimmed().isEmpty())
        folderEdit->setText(QDir::toNativeSeparators(
            QFileInfo(file).absoluteDir().filePath(QStringLiteral("ida"))));
}

void IdaWindow::removeSelected() {
    // While runs go on, the runner's record numbers are used as row numbers of this table, so no
    // row may go away under them.
    if (isRunning()) return;
    removeSelectedRows(recordTable);
    noteChoices();
    updateSpectra();
    enableControls();
}

// Reads the rows back in table order, which is the order the IDA gets its records in. Each unit
// pointer points into the list that accelerationUnits() returns, so that list has to live as long
// as the records do.
std::vector<RecordSource> IdaWindow::recordsOfTable() const {
    std::vector<RecordSource> records;
    const std::vector<AccelerationUnit>& units = accelerationUnits();
    for (int row = 0; row < recordTable->rowCount(); ++row) {
        RecordSource r;
        r.file = localPath(recordTable->item(row, kFile)->data(Qt::UserRole).toString());
        const int unit =
            static_cast<QComboBox*>(recordTable->cellWidget(row, kUnit))->currentIndex();
        // A box without a selection has index -1; it is taken as the first unit.
        r.unit = &units.at(size_t(std::max(0, unit)));
        // Directions count from 1 and box entries from 0, so the first entry gives direction 1.
        r.direction =
            static_cast<QComboBox*>(recordTable->cellWidget(row, kDirection))->currentIndex() + 1;
        records.push_back(std::move(r));
    }
    return records;
}

// Builds a complete set of choices from the controls and changes nothing in the window. It throws
// when a field cannot be read or a value is refused; run shows that to the user, while noteChoices
// ignores it because the user may still be typing.
IdaChoices IdaWindow::choicesOfControls() const {
    IdaChoices c;
    c.records = recordsOfTable();
    IdaOptions& o = c.options;
    o.mode = huntButton->isChecked() ? IdaMode::HuntFill : IdaMode::FixedLevels;
    // Blanks, commas and semicolons, in any mix, count as one separator: "0.1; 0.2  0.4" becomes
    // "0.1,0.2,0.4" before it is parsed. An empty field gives an empty list.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QString levels =
        levelsEdit->text().split(separators, Qt::SkipEmptyParts).join(QLatin1Char(','));
    if (o.mode == IdaMode::FixedLevels) {
        o.levels = levels.isEmpty() ? std::vector<double>()
                                    : parseLevels(levels.toStdString(), kIdaFieldNames);
    } else {
        // Levels half typed while the hunt is chosen keep the ones before.
        try {
            o.levels = levels.isEmpty() ? std::vector<double>()
                                        : parseLevels(levels.toStdString(), kIdaFieldNames);
        } catch (const CommandError&) {
            o.levels = choices_.options.levels;
        }
    }
    o.runs = runsBox->value();
    o.first = fieldValue(firstEdit, "First");
    o.step = fieldValue(stepEdit, "Step");
    o.measure = measureBox->currentIndex() == 1 ? IntensityMeasure::Pga : IntensityMeasure::SaT1;
    if (!periodEdit->text().trimmed().isEmpty()) {
        o.period = fieldValue(periodEdit, "T1");
        // Written as a negated comparison so that NaN is refused as well as 0 and negative
        // numbers.
        if (!(o.period > 0))
            throw CommandError("T1 must be above 0 s, not " + formatGeneral(o.period) +
                               " (leave it blank to find it by a modal run)");
    }
    o.damping = fieldValue(dampingEdit, "Damping");
    o.collapseDrift = fieldValue(collapseEdit, "Collapse drift");
    // Checked only once every option is filled in, so that the check sees the whole set.
    checkIdaOptions(o, kIdaFieldNames);
    c.folder = localPath(folderEdit->text().trimmed());
    // The number of cores is not a choice of the project: it stays "one per processor".
    c.jobs = choices_.jobs == 0 && jobsBox->value() == defaultJobs() ? 0 : jobsBox->value();
    return c;
}

void IdaWindow::noteChoices() {
    if (loading_) return;
    // The records need no typed text to be parsed, so they are stored first and are kept even when
    // a field is half typed. If choicesOfControls throws, the assignment below does not happen and
    // the options, folder and jobs keep their last readable values.
    choices_.records = recordsOfTable();
    try {
        choices_ = choicesOfControls();
    } catch (const std::exception&) {
        // A field half typed: Run says what is wrong with it.
    }
}

// Hands the table's records, the damping and T1 to the spectrum view. Text that cannot be read is
// no error here: the damping stays as it was, and T1 falls back to a period already found.
void IdaWindow::updateSpectra() {
    if (loading_) return;
    std::vector<SpectrumRecord> records;
    for (const RecordSource& source : recordsOfTable())
        records.push_back({recordName(source.file), source, 1});
    spectrumView->setRecords(records, settings_.GM_DT);
    if (auto damping = tryParseReal(dampingEdit->text().trimmed().toStdString()))
        spectrumView->setDamping(*damping);
    // A typed T1 above 0 comes first, then the period of the current or last runner, then the one
    // set through setFirstPeriod.
    const auto typed = tryParseReal(periodEdit->text().trimmed().toStdString());
    const double found =
        runner_ && runner_->ida().options.period > 0 ? runner_->ida().options.period : knownPeriod_;
    spectrumView->setFirstPeriod(typed && *typed > 0 ? *typed : found);
}

// Starts the IDA and returns whether it is under way; the runs themselves go on after the return
// and report through signals. The checks come before anything is stored, locked or cleared, so a
// refused start leaves the earlier results on show.
bool IdaWindow::run() {
    if (isRunning()) return false;
    IdaChoices chosen;
    std::optional<Ida> ida;
    // The command fills both locals or reports its error. The checks against the folder need the
    // prepared IDA, so they come last.
    if (!runCommand(this, prompts_, [&] {
            chosen = choicesOfControls();
            if (chosen.folder.empty())
                throw CommandError("no IDA folder was given: name the folder the runs go into");
            const QFileInfo modelFile(modelFile_);
            ida = prepareIda(model_, localPath(modelFile.fileName()), settings_, chosen.options,
                             chosen.records);
            ida->modelFile = modelFile_.isEmpty() ? "" : localPath(modelFile.absoluteFilePath());
            refuseIdaOutputsOverInputs(*ida, chosen.folder);
            checkIdaStart(*ida, chosen.folder);
        }))
        return false;
    choices_ = chosen;
    const QString program = findOpenSees_();
    // Without a program there is nothing to start. This is tested before the old runner is
    // dropped, so its state is still there afterwards.
    if (program.isEmpty()) return false;
    // Held from before the folder is written until the last run ends.
    runner_.reset();
    if (!runCommand(this, prompts_, [&] { lock_ = std::make_unique<SuiteLock>(chosen.folder, "IDA"); }))
        return false;

    // The runs work on a copy of the model as it is now, so later edits in the program do not
    // reach them. showResults reads the results with the same copy, which keeps the two
    // consistent.
    runModel_ = std::make_unique<Model>(model_);
    // Kept as an absolute path, so that showResults reads the folder the runs wrote into even if
    // the working directory has changed by then.
    runFolder_ = QDir(QString::fromStdString(chosen.folder)).absolutePath();
    // The prepared IDA is moved into the runner; from here on it must be read through
    // runner_->ida().
    runner_ = std::make_unique<IdaRunner>(program, *runModel_, std::move(*ida), runFolder_);
    // The runner's options hold the period by now, so updateSpectra takes it from there unless the
    // user typed one.
    connect(runner_.get(), &IdaRunner::periodKnown, this, [this](double period) {
        updateSpectra();
        emit periodFound(period);
    });
    connect(runner_.get(), &IdaRunner::recordChanged, this, &IdaWindow::showRecord);
    connect(runner_.get(), &IdaRunner::runStarted, this, &IdaWindow::showRunStarted);
    connect(runner_.get(), &IdaRunner::runProgressed, this, &IdaWindow::showRunProgress);
    connect(runner_.get(), &IdaRunner::runEnded, this, &IdaWindow::showRunEnded);
    connect(runner_.get(), &IdaRunner::finished, this, &IdaWindow::whenFinished);
    // Wipes the states of an earlier IDA, including the red of a failed record, before the first
    // signal of the new one can arrive.
    for (int row = 0; row < recordTable->rowCount(); ++row) {
        recordTable->item(row, kState)->setText(QStringLiteral("waiting"));
        recordTable->item(row, kState)->setForeground(recordTable->palette().text());
        recordTable->item(row, kProgress)->setText(QString());
    }
    runTable->setRowCount(0);
    // The map holds row numbers of the run table, so the two must be emptied together; a leftover
    // entry would point to a row that is gone.
    runRows_.clear();
    results_.reset();
    for (QChartView* view : {idaChart, fragilityChart})
        showChart(view, placeholderChart(QStringLiteral("The IDA is running")));
    for (QTableWidget* table : {idaTable, fragilityTable}) {
        table->clear();
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    progress->setValue(0);
    summary->setStyleSheet(QString());
    summary->setText(periodIsKnown(chosen.options) ? QStringLiteral("Running...")
                                                   : QStringLiteral("The modal run for T1..."));
    tabs->setCurrentIndex(kRunsTab);
    enableControls();
    const bool started = runCommand(this, prompts_, [&] {
        // Jobs of 0 are turned into a real number here, taken from the box.
        runner_->start(chosen.jobs > 0 ? chosen.jobs : jobsBox->value(), runAllBox->isChecked());
    });
    // When the start failed there are no runs to wait for, so the runner and the folder's lock are
    // let go here and not in whenFinished. Otherwise the folder would stay locked.
    if (!started) {
        runner_.reset();
        lock_.reset();
        summary->clear();
    }
    enableControls();
    return started;
}

void IdaWindow::cancel() {
    // Only passes the request on; the form changes when the runner's signals come in. Without a
    // runner it does nothing.
    if (runner_) runner_->cancel();
}

// Redraws one record's row from the runner's progress. The index is both the record's number in
// the runner and its row here; one outside the table is ignored.
void IdaWindow::showRecord(int index) {
    if (!runner_ || index < 0 || index >= recordTable->rowCount()) return;
    const IdaRecordProgress& p = runner_->progress()[size_t(index)];
    // A failed last run marks the record as failed only when the record is over; while more runs
    // may follow, it is shown as running or waiting.
    const bool failed = p.lastState == "failed" && p.over;
    const bool ended = !runner_->isRunning();
    // The first case that fits wins. A record that is neither over nor running is "cancelled"
    // after a cancel, "stopped" when the runner has ended otherwise, and "waiting" while it still
    // works.
    const QString state = failed                    ? QStringLiteral("failed")
                          : p.over                  ? QStringLiteral("done")
                          : p.running > 0           ? QStringLiteral("running")
                          : runner_->wasCancelled() ? QStringLiteral("cancelled")
                          : ended                   ? QStringLiteral("stopped")
                                                    : QStringLiteral("waiting");
    QString detail =
        QStringLiteral("%1 of %2 runs").arg(p.runsDone).arg(std::max(p.runsPlanned, p.runsDone));
    // A detail from the runner takes the place of the last level, giving for instance "3 of 6
    // runs, the last at 0.4 g stable" only when there is none.
    if (!p.detail.empty()) {
        detail += QStringLiteral(": ") + textFromBytes(p.detail);
    } else if (p.runsDone > 0) {
        detail += QStringLiteral(", the last at %1 g %2")
                      .arg(general(p.lastLevel), textFromBytes(p.lastState));
    }
    recordTable->item(index, kState)->setText(state);
    recordTable->item(index, kState)
        ->setForeground(failed ? QBrush(kFailedColour) : recordTable->palette().text());
    recordTable->item(index, kProgress)->setText(detail);
    recordTable->item(index, kProgress)->setToolTip(detail);
    progress->setValue(int(1000 * runner_->fractionDone()));
}

// Finds the row of a record's run at a level, or appends one. The level is compared exactly, so
// callers must pass the very value the runner gave, not one rounded for display. Row numbers stay
// valid because rows are only appended until run clears the table; sorting it or removing single
// rows would break the map.
int IdaWindow::runRow(int record, double level) {
    const auto key = std::pair{record, level};
    if (auto found = runRows_.find(key); found != runRows_.end()) return found->second;
    const int row = runTable->rowCount();
    runTable->insertRow(row);
    const std::string name = runner_ && size_t(record) < runner_->ida().records.size()
                                 ? runner_->ida().records[size_t(record)].folder
                                 : "";
    runTable->setItem(row, kRunRecord, readOnlyItem(textFromBytes(name)));
    runTable->setItem(row, kRunLevel, readOnlyItem(general(level)));
    for (int column : {kRunState, kRunDrift, kRunDetail})
        runTable->setItem(row, column, readOnlyItem(QString()));
    runRows_[key] = row;
    return row;
}

void IdaWindow::showRunStarted(int record, double level) {
    const int row = runRow(record, level);
    runTable->item(row, kRunState)->setText(QStringLiteral("running"));
    runTable->item(row, kRunDetail)->setText(QString());
    runTable->scrollToItem(runTable->item(row, kRunState));
}

// Looks the run up among the active ones and rewrites its detail; a run no longer active keeps the
// text it has, and only the bar moves.
void IdaWindow::showRunProgress(int record, double level) {
    if (!runner_) return;
    for (const IdaActiveRun& run : runner_->activeRuns()) {
        if (int(run.record) != record || run.level != level) continue;
        QString detail = secondsText(double(run.elapsedMs) / 1000);
        // A negative analysis time means there is none to show yet, and a duration of 0 or less
        // leaves out the "of" part. With 3.25 and 40 the text ends in ", analysis time 3.25 of 40
        // s".
        if (run.analysisTime >= 0) {
            detail += QStringLiteral(", analysis time %1").arg(run.analysisTime, 0, 'g', 4);
            if (run.duration > 0) detail += QStringLiteral(" of %1 s").arg(run.duration, 0, 'g', 4);
        }
        runTable->item(runRow(record, level), kRunDetail)->setText(detail);
    }
    progress->setValue(int(1000 * runner_->fractionDone()));
}

void IdaWindow::showRunEnded(int record, const IdaRunResult& run) {
    // Must be asked before runRow, which would create the row. A row that exists already comes
    // from the start or progress of the run in this IDA; a result that arrives without one is
    // labelled "done earlier".
    const bool ran = runRows_.count({record, run.level}) > 0;
    const int row = runRow(record, run.level);
    runTable->item(row, kRunState)->setText(textFromBytes(run.state));
    runTable->item(row, kRunState)
        ->setForeground(counts(run) ? runTable->palette().text() : QBrush(kFailedColour));
    runTable->item(row, kRunDrift)
        ->setText(run.peakStoreyDrift >= 0
                      ? QString::fromStdString(formatSignificant(run.peakStoreyDrift, 4))
                      : QString());
    QString detail = textFromBytes(run.problem);
    if (!ran)
        detail = QStringLiteral("done earlier") +
                 (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
    runTable->item(row, kRunDetail)->setText(detail);
    runTable->item(row, kRunDetail)->setToolTip(detail);
}

// Closes the IDA: drops the lock, counts the runs, writes the summary and then loads the results.
// The summary has to be written before showResults, which appends its notes to the text found
// there.
void IdaWindow::whenFinished() {
    lock_.reset();  // no run of the IDA is left
    int stable = 0, collapsed = 0, failed = 0;
    for (const IdaRunResult& run : runner_->runs()) {
        stable += run.state == "stable" ? 1 : 0;
        collapsed += run.state == "collapsed" ? 1 : 0;
        // Failed runs are counted by counts() and not by their state's name, the same test that
        // colours the rows of the run table.
        failed += counts(run) ? 0 : 1;
    }
    // The wording for records that never got their turn depends on how the runner ended, so every
    // row is drawn once more.
    for (int row = 0; row < recordTable->rowCount(); ++row)
        showRecord(row);
    QStringList lines;
    const Ida& ida = runner_->ida();
    if (ida.options.period > 0)
        lines.append(QStringLiteral("T1 = %1 s.")
                         .arg(QString::fromStdString(formatSignificant(ida.options.period, 4))));
    // With 5 stable, 1 collapsed and 2 failed runs in a cancelled IDA the line reads "5 runs
    // stable, 1 collapsed, 2 failed; cancelled."
    QString counted = QStringLiteral("%1 runs stable, %2 collapsed").arg(stable).arg(collapsed);
    if (failed > 0) counted += QStringLiteral(", %1 failed").arg(failed);
    if (runner_->wasCancelled()) counted += QStringLiteral("; cancelled");
    lines.append(counted + QLatin1Char('.'));
    for (const std::string& warning : runner_->warnings())
        lines.append(QStringLiteral("Warning: ") + textFromBytes(warning));
    if (!runner_->error().empty()) lines.append(textFromBytes(runner_->error()));
    const bool bad = failed > 0 || runner_->wasCancelled() || !runner_->error().empty();
    summary->setStyleSheet(bad ? QStringLiteral("QLabel { color: #c00000; font-weight: bold; }")
                               : QString());
    summary->setText(lines.join(QLatin1Char('\n')));
    enableControls();
    if (!runner_->error().empty()) {
        // What stopped the IDA (a modal run that failed, a record that cannot be scaled) is
        // said as every command's error is, not only in the summary.
        prompts_.showError(this, textFromBytes(runner_->error()));
        return;
    }
    // A cancelled IDA gets here too, so the runs that ended before the cancel are still shown. Its
    // bar stays where it stopped; only an IDA that went through is set to full.
    showResults();
    if (!runner_->wasCancelled()) progress->setValue(1000);
}

// Reads the results back from the folder of the runs and fills both result tabs from the one
// loaded set. If reading fails, the reason is added to the summary and results_ stays empty, as
// run left it.
void IdaWindow::showResults() {
    std::optional<IdaResults> loaded;
    const std::string modelName = localPath(QFileInfo(modelFile_).fileName());
    try {
        loaded = loadIdaResults(*runModel_, modelName, localPath(runFolder_));
    } catch (const std::exception& error) {
        summary->setText(summary->text() + QStringLiteral("\nThe results could not be read: ") +
                         textFromBytes(error.what()));
        return;
    }
    results_ = std::move(loaded);
    showChart(idaChart, makeIdaViewChart(*results_, IdaView::Curves));
    showChart(fragilityChart, makeIdaViewChart(*results_, IdaView::Fragility));
    fillIdaTable(idaTable, *results_, IdaView::Curves);
    fillIdaTable(fragilityTable, *results_, IdaView::Fragility);
    const QStringList notes = idaNotes(*results_);
    if (!notes.isEmpty())
        summary->setText(summary->text() + QLatin1Char('\n') + notes.join(QLatin1Char('\n')));
    // Without runs there are no curves to look at, so the tab in front is left as it is.
    if (!results_->runs.empty()) tabs->setCurrentIndex(kCurvesTab);
}

// Sets which controls can be used from the running state, the mode, the measure, the rows and the
// folder. It is called after each change to one of these, and calling it again does no harm.
void IdaWindow::enableControls() {
    const bool running = isRunning();
    const bool hunt = huntButton->isChecked();
    runButton->setEnabled(!running && recordTable->rowCount() > 0);
    cancelButton->setEnabled(running);
    addButton->setEnabled(!running);
    removeButton->setEnabled(!running && recordTable->selectionModel()->hasSelection());
    // This loop also covers T1 and the damping, which are narrowed further below by the measure;
    // those lines must stay after it or the loop would undo them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{levelsButton, huntButton, measureBox, periodEdit,
                                         dampingEdit, collapseEdit, folderEdit, jobsBox, runAllBox})
        w->setEnabled(!running);
    levelsEdit->setEnabled(!running && !hunt);
    for (QWidget* w : std::initializer_list<QWidget*>{runsBox, firstEdit, stepEdit})
        w->setEnabled(!running && hunt);
    // PGA needs no period; the damping is that of the spectra Sa(T1) is read from.
    periodEdit->setEnabled(!running && measureBox->currentIndex() == 0);
    dampingEdit->setEnabled(!running && measureBox->currentIndex() == 0);
    // The unit and direction boxes are cell widgets of their own, so each is switched separately.
    // Locked boxes keep the table equal to the records the runs were started with.
    for (int row = 0; row < recordTable->rowCount(); ++row)
        for (int column : {kUnit, kDirection})
            if (QWidget* box = recordTable->cellWidget(row, column)) box->setEnabled(!running);
    // Does not depend on the running state: the folder can be opened in the Curves window while
    // runs still go on.
    curvesButton->setEnabled(!folderEdit->text().trimmed().isEmpty());
}

}  // namespace kavrin
