// The IDA window (Gen_tcl > Run IDA): an incremental dynamic analysis of the model, run from the
// window as the Suite window runs a suite. A table of records, each with the unit of its values
// and the direction it shakes, and their spectra; fixed levels or the hunt and fill settings; the
// intensity measure, T1 (blank: from a modal run), the damping of the spectra, the collapse drift,
// the IDA folder and how many runs go at once. While it runs, every record shows how far it is
// and every run its state; Cancel stops every OpenSees the IDA started and leaves the finished
// runs as they are. When the runs are over the IDA curves with their fractiles and the collapse
// fragility are shown, and "Show in Curves" takes them to the Curves window. Running again reads
// back the runs that finished unless "Run all" is checked. The window's choices are kept by the
// caller (projects keep them).
#pragma once

#include "ida/ida_choices.h"
#include "ida/ida_runner.h"
#include "model/model.h"
#include "model/settings.h"
#include "run/suite_lock.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace kavrin {

class Prompts;
class SpectrumView;

class IdaWindow : public QDialog {
    Q_OBJECT

public:
    // FIND_OPENSEES gives the program to run, or an empty text when the user gave up finding it.
    // CHOICES are loaded when the window is shown and kept up to date as the controls change.
    IdaWindow(Model& model, const Settings& settings, IdaChoices& choices, Prompts& prompts,
              std::function<QString()> findOpenSees, QWidget* parent = nullptr);
    ~IdaWindow() override;

    // Fills the controls from the choices (the folder, when none is kept, beside the model).
    void FormShow();

    // The model, read from MODEL_FILE, that the IDA is run for from now on: ida.txt names it.
    void modelReplaced(const QString& modelFile);
    // T1 of the model as found elsewhere (0: not known): marked on the spectra while the
    // period field is blank.
    void setFirstPeriod(double seconds);

    // "Add Record...": one or more record files, in g, shaking in GM_DIR. False when cancelled.
    bool addRecord();
    // Adds the record SOURCE to the table.
    void addRecord(const RecordSource& source);
    // "Remove": the selected rows.
    void removeSelected();

    // The choices the controls hold. Throws FormatError and CommandError naming the field for a
    // value that is not a number or that an IDA cannot run with.
    IdaChoices choicesOfControls() const;

    // "Run": checks the choices and the records, then starts the IDA in the folder. False when
    // nothing started (an error was shown, or OpenSees was not found).
    bool run();
    // "Cancel": stops every run going on; the finished runs stay.
    void cancel();
    bool isRunning() const { return runner_ && runner_->isRunning(); }
    IdaRunner* runner() const { return runner_.get(); }
    // The results shown since the runs ended, if any.
    const std::optional<IdaResults>& results() const { return results_; }

    QTableWidget* recordTable;  // Record, Unit, Direction, State, Progress
    QTableWidget* runTable;     // Record, Level (g), State, Peak storey drift (%), Detail
    QRadioButton *levelsButton, *huntButton;
    QLineEdit* levelsEdit;
    QSpinBox* runsBox;
    QLineEdit *firstEdit, *stepEdit;
    QComboBox* measureBox;
    QLineEdit *periodEdit, *dampingEdit, *collapseEdit;
    QLineEdit* folderEdit;
    QSpinBox* jobsBox;
    QCheckBox* runAllBox;
    QTabWidget* tabs;  // Spectra, Runs, IDA curves, Collapse fragility
    SpectrumView* spectrumView;
    QChartView *idaChart, *fragilityChart;
    QTableWidget *idaTable, *fragilityTable;
    QProgressBar* progress;
    QLabel* summary;
    QPushButton *addButton, *removeButton, *runButton, *cancelButton, *curvesButton, *closeButton;

signals:
    // "Show in Curves": the IDA curves (VIEW 0) or the collapse fragility (VIEW 1) of FOLDER.
    void curvesRequested(const QString& folder, int view);
    // The modal run of an IDA found T1 of the model.
    void periodFound(double seconds);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeOptions();
    QWidget* makeResultsTab(QChartView*& chart, QTableWidget*& table, const char* name);
    std::vector<RecordSource> recordsOfTable() const;
    // A row of the record table for SOURCE, the choices and the spectra left as they are.
    void addRow(const RecordSource& source);
    void noteChoices();
    void updateSpectra();
    void showRecord(int index);
    int runRow(int record, double level);
    void showRunStarted(int record, double level);
    void showRunProgress(int record, double level);
    void showRunEnded(int record, const IdaRunResult& run);
    void whenFinished();
    void showResults();
    void enableControls();

    Model& model_;
    const Settings& settings_;
    IdaChoices& choices_;
    Prompts& prompts_;
    std::function<QString()> findOpenSees_;
    QString modelFile_;
    double knownPeriod_ = 0;
    bool loading_ = false;             // while the controls are filled from the choices
    std::unique_ptr<SuiteLock> lock_;  // the IDA folder's, while the IDA is written and runs
    // The model as it was when the IDA started: its scripts are written while it runs.
    std::unique_ptr<Model> runModel_;
    std::unique_ptr<IdaRunner> runner_;
    QString runFolder_;
    std::map<std::pair<int, double>, int> runRows_;  // (record, level): row of the run table
    std::optional<IdaResults> results_;
};

}  // namespace kavrin
