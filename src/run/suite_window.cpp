/*
 * Drives a suite of ground-motion records from a table: each row holds a record path, factor and
 * direction, and its row number is also the index of its job in the runner. run() parses the
 * table, prepares the suite, asks for the program, takes the folder lock, writes the folders and
 * hands them to a new SuiteRunner. The runner's signals come back through showJob(), which
 * repaints one row and the bar, and whenFinished(), which gives up the lock and sums up.
 * enableControls() has to be called after changes to the rows or the running state, since the
 * buttons keep rows and jobs in step.
 */
#include "run/suite_window.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "records/record_source.h"
#include "records/record_units.h"
#include "records/spectrum_view.h"
#include "ui/prompts.h"
#include "ui/record_table.h"
#include "ui/window_support.h"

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
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace kavrin {

namespace {

// The order must match the header labels set in the constructor; kColumns stays last because it
// serves as the column count.
enum Column { kFile, kFactor, kDirection, kState, kDetail, kColumns };

}  // namespace

// The model, settings and prompts are kept as references, so they have to outlive the window.
SuiteWindow::SuiteWindow(Model& model, const Settings& settings, Prompts& prompts,
                         std::function<QString()> findOpenSees, QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      prompts_(prompts),
      findOpenSees_(std::move(findOpenSees)) {
    setObjectName(QStringLiteral("Suite"));
    setWindowTitle(QStringLiteral("Suite of Records"));
    setModal(false);

    table = new QTableWidget(0, kColumns, this);
    table->setObjectName(QStringLiteral("recordTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Record"), QStringLiteral("Factor"),
                                      QStringLiteral("Direction"), QStringLiteral("State"),
                                      QStringLiteral("Progress")});
    table->horizontalHeader()->setSectionResizeMode(kFile, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(kDetail, QHeaderView::Stretch);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    // A failed record's first problem is read whole: its row grows to the wrapped text.
    table->setWordWrap(true);

    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setToolTip(QStringLiteral("The suite folder: a folder per record goes into it"));
    jobsBox = new QSpinBox(this);
    jobsBox->setObjectName(QStringLiteral("jobsBox"));
    jobsBox->setRange(1, 256);
    // std::max keeps the start value at 1 or more should the thread count come back lower.
    jobsBox->setValue(std::max(1, QThread::idealThreadCount()));
    jobsBox->setToolTip(QStringLiteral("How many records run at once (the number of cores)"));
    runAllBox = new QCheckBox(QStringLiteral("Run all (also records that finished cleanly)"), this);
    runAllBox->setObjectName(QStringLiteral("runAllBox"));
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    // The bar counts in thousandths of the whole suite; showJob() scales its value by the same
    // 1000.
    progress->setRange(0, 1000);
    progress->setValue(0);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    spectrumView = new SpectrumView(this);
    spectrumView->setToolTip(QStringLiteral(
        "Sa of the records as their scripts apply them: their values times Factor, in g of the "
        "model"));

    addButton = plainButton(this, "addButton", "Add Record...");
    removeButton = plainButton(this, "removeButton", "Remove");
    runButton = plainButton(this, "runButton", "Run");
    runButton->setDefault(true);
    cancelButton = plainButton(this, "cancelButton", "Cancel");
    cancelRecordButton = plainButton(this, "cancelRecordButton", "Cancel Record");
    cancelRecordButton->setToolTip(QStringLiteral("Stops the selected records; the others go on"));
    driftButton = plainButton(this, "driftButton", "Drift Profile");
    closeButton = plainButton(this, "closeButton", "Close");

    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(addButton);
    tableButtons->addWidget(removeButton);
    tableButtons->addStretch(1);
    auto* options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("Suite folder"), this), 0, 0);
    options->addWidget(folderEdit, 0, 1, 1, 3);
    options->addWidget(new QLabel(QStringLiteral("Runs at once"), this), 1, 0);
    options->addWidget(jobsBox, 1, 1);
    options->addWidget(runAllBox, 1, 2, 1, 2);
    options->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(cancelRecordButton);
    buttons->addStretch(1);
    buttons->addWidget(driftButton);
    buttons->addWidget(closeButton);
    auto* records = new QHBoxLayout;
    records->addWidget(table, 3);
    records->addWidget(spectrumView, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(records, 1);
    layout->addLayout(tableButtons);
    layout->addLayout(options);
    layout->addWidget(progress);
    layout->addWidget(summary);
    layout->addLayout(buttons);
    resize(1120, 480);

    // A lambda picks the overload without arguments; the bare name addRecord would be ambiguous to
    // connect().
    connect(addButton, &QPushButton::clicked, this, [this] { addRecord(); });
    connect(removeButton, &QPushButton::clicked, this, &SuiteWindow::removeSelected);
    connect(runButton, &QPushButton::clicked, this, [this] { run(); });
    connect(cancelButton, &QPushButton::clicked, this, &SuiteWindow::cancel);
    connect(cancelRecordButton, &QPushButton::clicked, this, &SuiteWindow::cancelSelected);
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(driftButton, &QPushButton::clicked, this,
            [this] { emit driftProfileRequested(folderEdit->text()); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(folderEdit, &QLineEdit::textChanged, this, [this] { enableControls(); });
    // showJob() and run() write state and progress texts into the same table, and those writes
    // raise itemChanged too. Without the column test each of them would redraw the spectra, which
    // reads the record files again.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == kFactor) updateSpectra();
    });
    enableControls();
}

SuiteWindow::~SuiteWindow() = default;

// An empty table is offered the record of the settings, if that file exists. Spontaneous events
// come from the window system, such as a restore after minimizing, and add nothing. A user who
// removed all rows finds the record back the next time the window is shown.
void SuiteWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && table->rowCount() == 0 && !settings_.GM_FILE.empty() &&
        QFileInfo(QString::fromStdString(settings_.GM_FILE)).isFile())
        addRecord(QString::fromStdString(settings_.GM_FILE), settings_.GM_FACTOR,
                  settings_.GM_DIR);
    QDialog::showEvent(event);
}

void SuiteWindow::closeEvent(QCloseEvent* event) {
    // The runs go on while the window is hidden; showing it again shows them.
    event->accept();
}

bool SuiteWindow::addRecord() {
    const QStringList files = askRecordFiles(this, prompts_);
    if (files.isEmpty()) return false;
    // The spectra are drawn once, of every record added: each drawing reads every record.
    for (const QString& file : files)
        addRow(file, settings_.GM_FACTOR, settings_.GM_DIR);
    updateSpectra();
    enableControls();
    return true;
}

// For a single record from code; a batch goes through addRow() so that the spectra are drawn once
// at the end.
void SuiteWindow::addRecord(const QString& file, double factor, int direction) {
    addRow(file, factor, direction);
    updateSpectra();
    enableControls();
}

void SuiteWindow::addRow(const QString& file, double factor, int direction) {
    // A factor set is not one changed (itemChanged would draw the spectra again).
    const QSignalBlocker quiet(table);
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, kFile, readOnlyItem(QDir::toNativeSeparators(file)));
    // The cell shows native separators; the path as it was given is kept in the item's data, and
    // records() and updateSpectra() read it from there instead of the text.
    table->item(row, kFile)->setData(Qt::UserRole, file);
    // A plain item stays editable, unlike the others of the row, so the factor may hold any text
    // by the time it is read.
    table->setItem(row, kFactor, new QTableWidgetItem(QString::fromStdString(formatGeneral(factor))));
    table->setCellWidget(row, kDirection, recordDirectionBox(table, direction));
    table->setItem(row, kState, readOnlyItem(QString()));
    table->setItem(row, kDetail, readOnlyItem(QString()));
    // The first record proposes a folder beside itself: /gm/a.txt gives /gm/suite. A folder
    // already entered is left alone, so later records do not move the suite.
    if (folderEdit->text().isEmpty()) {
        const QFileInfo info(file);
        folderEdit->setText(QDir::toNativeSeparators(info.absoluteDir().filePath(QStringLiteral("suite"))));
    }
}

// Rows must not shift during a run, because job indices are matched to row numbers. The disabled
// button guards the user's path, this test guards calls from code.
void SuiteWindow::removeSelected() {
    if (isRunning()) return;
    removeSelectedRows(table);
    updateSpectra();
    enableControls();
}

// Reads every row afresh, so it can follow any change of the table. With a model gravity of 9.81,
// a factor of 4.905 scales the record by 4.905 / 9.81 = 0.5.
void SuiteWindow::updateSpectra() {
    // The records as their scripts apply them: the values times the factor, back in g of the
    // model. A factor that is no number leaves its record out until Run says so.
    const double g = modelGravity(model_.lengthUnit);
    std::vector<SpectrumRecord> records;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString file = table->item(row, kFile)->data(Qt::UserRole).toString();
        // Unlike records(), which throws, this tolerates a half-typed factor, since it runs after
        // each edit of the cell.
        const auto factor = tryParseReal(table->item(row, kFactor)->text().trimmed().toStdString());
        if (!factor) continue;
        records.push_back({recordName(localPath(file)),
                           {localPath(file), &accelerationUnits().front(), 1},
                           *factor / g});
    }
    spectrumView->setRecords(records, settings_.GM_DT);
}

void SuiteWindow::setFirstPeriod(double seconds) {
    spectrumView->setFirstPeriod(seconds);
}

// Builds the list in row order, which is what lets showJob() and cancelSelected() use a row number
// as a job index.
std::vector<SuiteRecord> SuiteWindow::records() const {
    std::vector<SuiteRecord> records;
    for (int row = 0; row < table->rowCount(); ++row) {
        SuiteRecord r;
        r.file = localPath(table->item(row, kFile)->data(Qt::UserRole).toString());
        const std::string factor = table->item(row, kFactor)->text().trimmed().toStdString();
        try {
            r.factor = parseReal(factor);
        } catch (const FormatError& error) {
            // Rows are counted from 1 in the message, as the user sees them: a bad factor in row
            // index 2 is reported as row 3.
            throw FormatError("Factor of row " + std::to_string(row + 1) + ": " + error.what());
        }
        // The cast relies on addRow() having put a direction box into this cell. The box counts
        // from 0 and directions from 1, so its second entry is direction 2.
        r.direction = static_cast<QComboBox*>(table->cellWidget(row, kDirection))->currentIndex() + 1;
        records.push_back(std::move(r));
    }
    return records;
}

// The steps run from harmless to lasting: check the input, find the program, lock and write the
// folder, then start. A false return before the lock leaves the folder and the previous runner
// untouched.
bool SuiteWindow::run() {
    if (isRunning()) return false;
    std::optional<PreparedSuite> prepared;
    const QString folder = folderEdit->text().trimmed();
    // records() is called inside the command so that a bad factor ends up as an error shown to the
    // user, and run() stops here.
    if (!runCommand(this, prompts_, [&] {
            if (folder.isEmpty())
                throw CommandError(
                    "no suite folder was given: name the folder the records go into");
            prepared = prepareSuite(model_, localPath(QFileInfo(modelFile_).fileName()), settings_,
                                    records());
        }))
        return false;
    // OpenSees is looked for before anything is written.
    const QString program = findOpenSees_();
    // An empty program means the user gave up the search, so no further message is shown.
    if (program.isEmpty()) return false;
    std::optional<WrittenSuite> written;
    if (!runCommand(this, prompts_, [&] {
            // Held from before the folders are written until the last run ends.
            lock_ = std::make_unique<SuiteLock>(localPath(folder));
            written = writeSuite(*prepared, localPath(folder));
        })) {
        // The lock may have been taken before the writing failed; it is dropped here because no
        // runner will finish and release it, and a second try needs it free.
        lock_.reset();
        return false;
    }
    // Clears the details of the previous run, which would otherwise stand beside jobs that have
    // not reported yet.
    for (int row = 0; row < table->rowCount(); ++row)
        table->item(row, kDetail)->setText(QString());
    QStringList warnings;
    for (const std::string& warning : written->warnings)
        warnings.append(textFromBytes(warning));
    summary->setText(warnings.join(QLatin1Char('\n')));

    // Without recorded node displacements there is no recorder file to read a time from, and the
    // empty name tells the runner so.
    const QString progressFile =
        settings_.REC_NODE_DISP == 0
            ? QString()
            : QString::fromStdString(firstNodeFileName(settings_.REC_FILE_MODE));
    // The old runner is kept after its run so that its jobs can still be read, and is replaced
    // only here. deleteLater() leaves the deletion to the event loop.
    if (runner_) runner_->deleteLater();
    runner_ = new SuiteRunner(program, written->suite, QDir(folder).absolutePath(), progressFile,
                              this);
    runner_->setDurations(suiteDurations(written->suite));
    // Connected before start(), so that job changes signalled while it starts the first runs reach
    // the table.
    connect(runner_, &SuiteRunner::jobChanged, this, &SuiteWindow::showJob);
    connect(runner_, &SuiteRunner::finished, this, &SuiteWindow::whenFinished);
    progress->setValue(0);
    enableControls();
    runner_->start(jobsBox->value(), runAllBox->isChecked());
    // isRunning() turns true only through start(), so the buttons are set again after it.
    enableControls();
    return true;
}

void SuiteWindow::cancel() {
    if (runner_) runner_->cancel();
}

// Each selected row number is passed on as a job index. The runner outlives its run, so a null
// test alone does not mean that something is running.
void SuiteWindow::cancelSelected() {
    if (!runner_) return;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        runner_->cancel(size_t(index.row()));
}

// Called for each change of a job, also while it runs. The index test protects against a table
// with fewer rows than the runner has jobs.
void SuiteWindow::showJob(int index) {
    if (!runner_ || index >= table->rowCount()) return;
    const SuiteJob& job = runner_->jobs()[size_t(index)];
    QString detail;
    switch (job.state) {
        case SuiteJob::State::Running:
            detail = secondsText(double(job.elapsedMs) / 1000);
            // A time of -1 means none is known yet, so only the elapsed time shows. With 3.5
            // reached and a duration of 20 the text goes on ", analysis time 3.5 of 20 s"; a
            // duration of 0 drops the "of" part.
            if (job.analysisTime >= 0) {
                detail += QStringLiteral(", analysis time %1").arg(job.analysisTime, 0, 'g', 4);
                if (job.duration > 0) detail += QStringLiteral(" of %1 s").arg(job.duration, 0, 'g', 4);
            }
            break;
        case SuiteJob::State::Done: detail = QStringLiteral("in ") + secondsText(double(job.elapsedMs) / 1000); break;
        case SuiteJob::State::Waiting: break;
        // Skipped, failed and cancelled jobs bring their own text from the runner.
        default: detail = job.detail;
    }
    table->item(index, kState)->setText(jobStateName(job.state));
    table->item(index, kDetail)->setText(detail);
    table->item(index, kDetail)->setToolTip(detail);
    // The row is fitted to its wrapped text when the job is not running; progress updates of a
    // running job leave the height alone.
    if (job.state != SuiteJob::State::Running) table->resizeRowToContents(index);
    // The normal colour is set explicitly, so that a record that failed before loses its red when
    // it is run again.
    table->item(index, kState)->setForeground(job.state == SuiteJob::State::Failed
                                                  ? QBrush(QColor(0xc0, 0, 0))
                                                  : table->palette().text());

    // The bar counts every record that ran to its end whole and a running one by its analysis
    // time; a cancelled one did not run, and counts nothing.
    double done = 0;
    // Summed anew over all jobs on each call, so no running total can drift. The share of a
    // running record is capped at 1, as its recorded time may pass the duration.
    for (const SuiteJob& j : runner_->jobs()) {
        if (j.state == SuiteJob::State::Running) {
            if (j.duration > 0 && j.analysisTime > 0) done += std::min(1.0, j.analysisTime / j.duration);
        } else if (j.state != SuiteJob::State::Waiting && j.state != SuiteJob::State::Cancelled) {
            done += 1;
        }
    }
    // Of four records, one done and one at 5 of 20 s give 1.25, so the bar stands at int(1000 *
    // 1.25 / 4) = 312. The max avoids a division by zero for a suite without jobs.
    progress->setValue(int(1000 * done / double(std::max<size_t>(1, runner_->jobs().size()))));
}

void SuiteWindow::whenFinished() {
    lock_.reset();  // no run of the suite is left
    int failed = 0, done = 0, cancelled = 0;
    for (const SuiteJob& j : runner_->jobs()) {
        failed += j.state == SuiteJob::State::Failed ? 1 : 0;
        cancelled += j.state == SuiteJob::State::Cancelled ? 1 : 0;
        // Records skipped because they finished cleanly earlier count as done: three done, one
        // skipped and one failed read "4 of 5 records finished cleanly, 1 failed."
        done += j.state == SuiteJob::State::Done || j.state == SuiteJob::State::Skipped ? 1 : 0;
    }
    QString text = QStringLiteral("%1 of %2 records finished cleanly").arg(done).arg(runner_->jobs().size());
    if (failed > 0) text += QStringLiteral(", %1 failed").arg(failed);
    if (cancelled > 0) text += QStringLiteral(", %1 cancelled").arg(cancelled);
    summary->setText(text + QLatin1Char('.'));
    summary->setStyleSheet(failed + cancelled > 0
                               ? QStringLiteral("QLabel { color: #c00000; font-weight: bold; }")
                               : QString());
    enableControls();
}

// Derives every button from the current state instead of toggling it, so calling it too often does
// no harm. It reads the table and the folder field, which therefore have to exist first.
void SuiteWindow::enableControls() {
    const bool running = isRunning();
    runButton->setEnabled(!running && table->rowCount() > 0);
    cancelButton->setEnabled(running);
    cancelRecordButton->setEnabled(running && table->selectionModel()->hasSelection());
    addButton->setEnabled(!running);
    removeButton->setEnabled(!running && table->rowCount() > 0);
    folderEdit->setEnabled(!running);
    driftButton->setEnabled(!folderEdit->text().isEmpty());
}

}  // namespace kavrin
