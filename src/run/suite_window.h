// The Suite window (Gen_tcl > Run Suite): a table of ground-motion records, each with its factor
// and direction, with their response spectra beside it, written into a suite folder (a folder per
// record) and run side by side, at most N at a time. Every record shows its state (waiting,
// running with its elapsed time and the analysis time reached, done, failed with its first
// problem line); Cancel stops the running processes and leaves the finished folders as they are. Running again skips the records that
// finished cleanly unless "Run all" is checked. "Drift Profile" shows the suite in the Curves
// window.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "run/suite_lock.h"
#include "run/suite_runner.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kavrin {

class Prompts;
class SpectrumView;

class SuiteWindow : public QDialog {
    Q_OBJECT

public:
    // FIND_OPENSEES gives the program to run, or an empty text when the user gave up finding it.
    SuiteWindow(Model& model, const Settings& settings, Prompts& prompts,
                std::function<QString()> findOpenSees, QWidget* parent = nullptr);
    ~SuiteWindow() override;

    // "Add Record...": one or more record files, each with GM_FACTOR and GM_DIR; the dialog opens
    // where records were taken from last. False when cancelled.
    bool addRecord();
    // Adds FILE with FACTOR and DIRECTION (1..3) to the table.
    void addRecord(const QString& file, double factor, int direction);
    // "Remove": the selected rows.
    void removeSelected();
    // The records of the table. Throws FormatError naming the row for a factor that is not a
    // number.
    std::vector<SuiteRecord> records() const;

    // The model, read from MODEL_FILE, that the suites are written for from now on; suite.txt
    // names it.
    void modelReplaced(const QString& modelFile) { modelFile_ = modelFile; }

    // "Run": writes the suite folder and starts the runs. False when nothing started (an error
    // was shown, or OpenSees was not found).
    bool run();
    // "Cancel": stops the running records.
    void cancel();
    // "Cancel Record": stops the selected records alone; the others go on.
    void cancelSelected();
    // T1 of the model (0: not known), marked on the spectra.
    void setFirstPeriod(double seconds);
    bool isRunning() const { return runner_ && runner_->isRunning(); }
    SuiteRunner* runner() const { return runner_; }

    QTableWidget* table;
    QLineEdit* folderEdit;
    QSpinBox* jobsBox;
    QCheckBox* runAllBox;
    QProgressBar* progress;
    QLabel* summary;
    SpectrumView* spectrumView;  // the records as their scripts apply them
    QPushButton *addButton, *removeButton, *runButton, *cancelButton, *cancelRecordButton,
        *driftButton, *closeButton;

signals:
    // "Drift Profile": show the drift profile of the suite in FOLDER.
    void driftProfileRequested(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showJob(int index);
    void whenFinished();
    void enableControls();
    void updateSpectra();
    // A row of the table for FILE, FACTOR and DIRECTION, the spectra left as they are.
    void addRow(const QString& file, double factor, int direction);

    Model& model_;
    const Settings& settings_;
    Prompts& prompts_;
    std::function<QString()> findOpenSees_;
    QPointer<SuiteRunner> runner_;
    std::unique_ptr<SuiteLock> lock_;  // the suite folder's, while the suite is written and runs
    QString modelFile_;
};

}  // namespace kavrin
