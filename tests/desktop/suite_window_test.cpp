// The Suite window with a stand-in for OpenSees: records added and run side by side, each one's
// state, a failed record beside clean ones, Cancel, skipping what finished; the ground-motion
// fields of the Analysis Setting window; the drift profile in the Curves window.
#include "run/suite_window.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "results/curves_window.h"
#include "support/test_support.h"
#include "records/response_spectrum.h"
#include "records/spectrum_view.h"
#include "tcl/analysis_setting_dialog.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::qtPath;
using test::ScriptedPrompts;

const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const QString kPulse = qtPath(test::fixturePath("frame3/pulse.AT2"));
const QString kSweep = qtPath(test::fixturePath("frame3/sweep.AT2"));

// Fails the sweep, sleeps where the folder says so (for Cancel), writes a short node file.
const std::string STAND_IN =
    "case \"$PWD\" in *sweep*) echo 'WARNING BandGenLinLapackSolver::solve() -factorization "
    "failed, matrix singular U(i,i) = 0, i= 24: the analysis failed to converge at step 1';; "
    "esac\n"
    "case \"$PWD\" in *slow*) sleep 20;; esac\n"
    "line='0 0 0 0 0 0'\n"
    "for u in 1 2 3; do line=\"$line $u 0 0 $u 0 0\"; done\n"
    "echo \"0.01 $line\" > node0.out\n";
const std::string FAKE_OPENSEES = "#!/bin/bash\n" + STAND_IN;

// A main window with the frame open as a time-history analysis, its Suite window up and a scripted
// program in place of OpenSees. Members are built in the order they are declared, so prompts must
// stay above window, which takes it in its constructor, and is destroyed after it.
struct Fixture {
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    test::TempDir dir;
    QString fake;
    SuiteWindow* suite = nullptr;

    Fixture() {
        fake = qtPath(dir.write("fake-opensees", FAKE_OPENSEES));
        // dir.write() leaves an ordinary file, and a script can only be started as a program with
        // the execute permission. owner_all gives its owner read, write and execute.
        fs::permissions(fake.toStdString(), fs::perms::owner_all);
        window.setProgramFolder(qtPath(dir.path().string()));
        window.setOpenSeesSearchPath(QString());
        // These two answers belong together: choice 0 picks the button and the open answer then
        // names the script. A test that assigns openAnswers afresh drops the second one and has to
        // list fake again.
        prompts.choices.append(0);  // "Locate OpenSees..."
        prompts.openAnswers.append(fake);
        // EXPECT and not ASSERT, because the fatal assertions of GoogleTest return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(window.openFile(qtPath(kFrame)));
        window.settings().ANA_TYPE = TIME_HISTORY;
        window.action(QStringLiteral("Suite"))->trigger();
        suite = window.suiteWindow();
    }
    // Waits for the end of a suite. A runner is left from an earlier run, so the condition also
    // holds between runs: call this only after run() has returned true. The runner is tested
    // first, so a suite that was never started ends in a false result after the wait.
    bool finished() {
        return test::waitUntil([&] { return suite->runner() && !suite->isRunning(); }, 20000);
    }
    // Column 3 holds the state and column 4 the detail. QTableWidget gives null for a cell without
    // an item, so the row must have been added before it is asked for.
    QString state(int row) const { return suite->table->item(row, 3)->text(); }
    QString detail(int row) const { return suite->table->item(row, 4)->text(); }
};

TEST(SuiteWindow, RunsTheRecordsSideBySideAndShowsEachState) {
    Fixture f;
    ASSERT_TRUE(f.suite->isVisible());
    // Two records picked at once, then OpenSees when it is looked for.
    QSettings().remove(QStringLiteral("folders/record"));
    f.prompts.openManyAnswers = {{kPulse, kSweep}};  // a list of the files
    f.prompts.openAnswers = {f.fake};
    ASSERT_TRUE(f.suite->addRecord());
    ASSERT_EQ(f.suite->table->rowCount(), 2);
    f.suite->table->item(1, 1)->setText(QStringLiteral("9810"));
    f.suite->addRecord(kPulse, 19620, 1);
    // The next Add Record opens where the records came from, not in the script's folder.
    EXPECT_FALSE(f.suite->addRecord());
    EXPECT_EQ(f.prompts.openFolders.last(), qtPath(test::fixturePath("frame3")));
    EXPECT_EQ(f.suite->folderEdit->text(),
              qtPath(test::fixturePath("frame3")) + QStringLiteral("/suite"));
    f.suite->folderEdit->setText(qtPath(f.dir.file("suite")));
    f.suite->table->item(0, 1)->setText(QStringLiteral("9810"));
    f.suite->jobsBox->setValue(2);
    // The spectra of the records as their scripts apply them: the one at twice the factor is
    // twice as strong.
    const std::vector<ResponseSpectrum>& spectra = f.suite->spectrumView->spectra();
    ASSERT_EQ(spectra.size(), 3u);
    EXPECT_NEAR(spectra[2].Sa[39], 2 * spectra[0].Sa[39], 1e-12);
    EXPECT_EQ(f.suite->spectrumView->names(), (std::vector<std::string>{"pulse", "sweep", "pulse"}));

    ASSERT_TRUE(f.suite->run());
    ASSERT_TRUE(f.finished());
    EXPECT_EQ(f.state(0), QStringLiteral("done"));
    EXPECT_EQ(f.state(1), QStringLiteral("failed"));
    EXPECT_EQ(f.detail(1), QStringLiteral("failed: WARNING BandGenLinLapackSolver::solve() "
                                          "-factorization failed, matrix singular U(i,i) = 0, "
                                          "i= 24: the analysis failed to converge at step 1"));
    // The failed record's text is there to read whole: it wraps in a row as high as it needs.
    EXPECT_EQ(f.suite->table->item(1, 4)->toolTip(), f.detail(1));
    const QRect text = f.suite->table->fontMetrics().boundingRect(
        QRect(0, 0, f.suite->table->columnWidth(4) - 8, 1000), Qt::TextWordWrap, f.detail(1));
    EXPECT_GT(text.height(), f.suite->table->fontMetrics().height());  // more than a line
    EXPECT_GE(f.suite->table->rowHeight(1), text.height());
    EXPECT_EQ(f.state(2), QStringLiteral("done"));
    EXPECT_EQ(f.suite->progress->value(), 1000);
    EXPECT_EQ(f.suite->summary->text(), QStringLiteral("2 of 3 records finished cleanly, 1 failed."));
    EXPECT_TRUE(f.prompts.errors.isEmpty()) << f.prompts.errors.join('\n').toStdString();
    EXPECT_TRUE(fs::exists(f.dir.file("suite/01-pulse/pulse.gm.txt")));

    // Again: the clean records are not run again.
    ASSERT_TRUE(f.suite->run());
    ASSERT_TRUE(f.finished());
    EXPECT_EQ(f.state(0), QStringLiteral("done earlier"));
    EXPECT_EQ(f.state(1), QStringLiteral("failed"));

    // The drift profile of the two clean records, in the Curves window.
    f.suite->driftButton->click();
    CurvesWindow* curves = f.window.curvesWindow();
    ASSERT_TRUE(curves->isVisible());
    ASSERT_TRUE(curves->driftProfile().has_value()) << f.prompts.errors.join('\n').toStdString();
    EXPECT_EQ(curves->driftProfile()->records.size(), 2u);
    EXPECT_EQ(curves->driftTable->rowCount(), 4);  // three storeys and the roof
    EXPECT_EQ(curves->driftTable->item(2, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(curves->driftTable->item(2, 5)->text(), QStringLiteral("0.025"));
    EXPECT_TRUE(curves->notesLabel->text().contains(QStringLiteral("Missing: 02-sweep: failed")));
    curves->limitEdit->setText(QStringLiteral("2"));
    ASSERT_TRUE(curves->draw());
    QStringList names;
    for (QAbstractSeries* series : curves->chartView->chart()->series())
        names.append(series->name());
    EXPECT_EQ(names, (QStringList{"01-pulse", "03-pulse", "Mean", "Mean + 1 SD", "Limit 2 %"}));
    f.prompts.saveAnswers = {qtPath(f.dir.file("drift.csv"))};
    ASSERT_TRUE(curves->exportCsv());
    EXPECT_TRUE(test::readBytes(f.dir.file("drift.csv")).starts_with("storey,level,height,01-pulse"));
}

// A suite of Python scripts (the script window's language) runs model.py in every folder, in a
// Python that has said it has OpenSeesPy.
TEST(SuiteWindow, PythonScriptsRunInAPythonWithOpenSeesPy) {
    Fixture f;
    f.prompts.choices.clear();  // OpenSees is not asked for
    f.prompts.openAnswers.clear();
    f.window.settings().SCRIPT_LANGUAGE = 2;
    const std::string python = test::writeFakePython(
        f.dir, "bin/python3", test::FakePython::WithOpenSeesPy,
        "[ \"$1 $2\" = \"-u model.py\" ] || exit 3\n" + STAND_IN);
    f.window.setOpenSeesSearchPath(qtPath(f.dir.file("bin")));
    f.suite->addRecord(kPulse, 9810, 1);
    f.suite->folderEdit->setText(qtPath(f.dir.file("suite")));
    ASSERT_TRUE(f.suite->run());
    ASSERT_TRUE(f.finished());
    EXPECT_EQ(f.state(0), QStringLiteral("done"));
    EXPECT_TRUE(fs::exists(f.dir.file("suite/01-pulse/model.py")));
    EXPECT_FALSE(fs::exists(f.dir.file("suite/01-pulse/model.tcl")));
    EXPECT_EQ(test::pythonCompileProblem(f.dir.file("suite/01-pulse/model.py")), "");
    EXPECT_TRUE(f.prompts.questions.isEmpty());
}

TEST(SuiteWindow, CancelStopsTheRunningRecordsAndKeepsTheFinishedOnes) {
    Fixture f;
    const std::string slow = f.dir.write("slow.AT2", test::readBytes(kPulse.toStdString()));
    f.suite->addRecord(kPulse, 9810, 1);
    f.suite->addRecord(qtPath(slow), 9810, 1);
    f.suite->addRecord(qtPath(slow), 9810, 2);
    f.suite->folderEdit->setText(qtPath(f.dir.file("suite")));
    f.suite->jobsBox->setValue(1);
    ASSERT_TRUE(f.suite->run());
    ASSERT_TRUE(test::waitUntil([&] { return f.state(0) == QStringLiteral("done"); }));
    ASSERT_TRUE(test::waitUntil([&] { return f.state(1) == QStringLiteral("running"); }));
    EXPECT_TRUE(f.suite->cancelButton->isEnabled());
    f.suite->cancelButton->click();
    ASSERT_TRUE(f.finished());
    EXPECT_EQ(f.state(0), QStringLiteral("done"));
    EXPECT_EQ(f.state(1), QStringLiteral("cancelled"));
    EXPECT_EQ(f.state(2), QStringLiteral("cancelled"));
    EXPECT_EQ(f.detail(2), QStringLiteral("not started"));
    EXPECT_EQ(test::readBytes(f.dir.file("suite/01-pulse/exit-status.txt")), "0\n");
    EXPECT_EQ(test::readBytes(f.dir.file("suite/02-slow/exit-status.txt")), "cancelled\n");
    EXPECT_TRUE(f.suite->summary->text().contains(QStringLiteral("2 cancelled")));
    // Only the record that ran counts towards the bar.
    EXPECT_EQ(f.suite->progress->value(), 333);
}

TEST(SuiteWindow, CancelRecordStopsTheSelectedRecordsAlone) {
    Fixture f;
    const std::string slow = f.dir.write("slow.AT2", test::readBytes(kPulse.toStdString()));
    f.suite->addRecord(qtPath(slow), 9810, 1);
    f.suite->addRecord(qtPath(slow), 9810, 2);
    f.suite->addRecord(kPulse, 9810, 1);
    f.suite->folderEdit->setText(qtPath(f.dir.file("suite")));
    f.suite->jobsBox->setValue(2);
    ASSERT_TRUE(f.suite->run());
    ASSERT_TRUE(test::waitUntil([&] { return f.state(1) == QStringLiteral("running"); }));
    EXPECT_FALSE(f.suite->cancelRecordButton->isEnabled());  // nothing selected
    f.suite->table->selectRow(1);
    ASSERT_TRUE(f.suite->cancelRecordButton->isEnabled());
    f.suite->cancelRecordButton->click();
    // The one cancelled, the others going on: the third starts in its place and finishes.
    ASSERT_TRUE(test::waitUntil([&] { return f.state(2) == QStringLiteral("done"); }));
    EXPECT_EQ(f.state(1), QStringLiteral("cancelled"));
    EXPECT_EQ(f.state(0), QStringLiteral("running"));
    EXPECT_TRUE(f.suite->isRunning());
    f.suite->cancel();
    ASSERT_TRUE(f.finished());
    // Every record cancelled but one: the bar shows the one.
    EXPECT_EQ(f.suite->progress->value(), 333);
    EXPECT_EQ(test::readBytes(f.dir.file("suite/02-slow/exit-status.txt")), "cancelled\n");
}

TEST(SuiteWindow, BadRecordsAndFactorsSayWhat) {
    Fixture f;
    const std::string bad = f.dir.write("bad.AT2", "PEER\nX\nG\nNPTS= 2, DT= .01\n0.1 oops\n");
    f.suite->addRecord(qtPath(bad), 9810, 1);
    f.suite->folderEdit->setText(qtPath(f.dir.file("suite")));
    EXPECT_FALSE(f.suite->run());
    ASSERT_EQ(f.prompts.errors.size(), 1);
    EXPECT_EQ(f.prompts.errors[0], qtPath(bad) + QStringLiteral(": line 5: 'oops' is not a valid "
                                                                 "floating point value"));
    // The record is still the bad one, yet the factor is what gets reported: factors are read
    // before the record files. The message counts rows from 1, the table from 0.
    f.suite->table->item(0, 1)->setText(QStringLiteral("lots"));
    EXPECT_FALSE(f.suite->run());
    EXPECT_EQ(f.prompts.errors[1],
              QStringLiteral("Factor of row 1: 'lots' is not a valid floating point value"));
    // Both refusals came before anything was written, so not even the suite folder was made.
    EXPECT_FALSE(fs::exists(f.dir.file("suite")));
}

TEST(AnalysisSettingDialog, GroundMotionRecordFieldsAndChart) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ASSERT_TRUE(window.openFile(qtPath(kFrame)));
    AnalysisSettingDialog* dialog = window.analysisSettingDialog();
    dialog->show();
    EXPECT_EQ(dialog->recordEdit->text(), QStringLiteral("GMX.txt"));
    EXPECT_EQ(dialog->recordDtEdit->text(), QStringLiteral("0.02"));
    EXPECT_EQ(dialog->recordStepsEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(dialog->recordFactorEdit->text(), QStringLiteral("0.1"));
    EXPECT_TRUE(dialog->recordNote->text().startsWith(
        QStringLiteral("OpenSees reads GMX.txt beside the script. A record in g needs the factor "
                       "9810 for a model in mm (1 g = 9810 mm/s²).")))
        << dialog->recordNote->text().toStdString();

    prompts.openAnswers = {kPulse};
    ASSERT_TRUE(dialog->chooseRecord());
    EXPECT_EQ(dialog->recordDtEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->recordStepsEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->recordNote->text().startsWith(QStringLiteral(
        "150 values, time step 0.01 s (ACCELERATION TIME SERIES IN UNITS OF G).")));
    // The chart and the note that came with the record take room of their own: no group of
    // fields above them is squashed for it.
    test::waitUntil([] { return false; }, 50);
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>())
        EXPECT_GE(group->height(), group->minimumSizeHint().height())
            << group->title().toStdString();
    QChart* chart = dialog->recordChart->chart();
    ASSERT_EQ(chart->series().size(), 2);
    EXPECT_EQ(static_cast<QXYSeries*>(chart->series()[0])->count(), 150);
    EXPECT_TRUE(chart->title().startsWith(QStringLiteral("Peak 0.2589 at 0.09 s")))
        << chart->title().toStdString();

    // Beside it the spectrum of what the script applies: the record times the factor, in g.
    dialog->recordFactorEdit->setText(QStringLiteral("9810"));
    dialog->showRecord();
    SpectrumView* spectrum = dialog->recordSpectrum;
    ASSERT_EQ(spectrum->spectra().size(), 1u);
    const ResponseSpectrum& sa = spectrum->spectra()[0];
    EXPECT_NEAR(sa.periods[39], 0.4, 1e-12);
    const RecordInG pulse = readRecordInG({kPulse.toStdString(), nullptr, 1}, 0);
    EXPECT_NEAR(sa.Sa[39], spectralAcceleration(pulse.values, pulse.dt, 0.05, 0.4), 1e-9);

    dialog->recordDirectionBox->setCurrentIndex(1);
    ASSERT_TRUE(dialog->okClick());
    const Settings& s = window.settings();
    EXPECT_EQ(s.GM_FILE, kPulse.toStdString());
    EXPECT_EQ(s.GM_DT, 0);
    EXPECT_EQ(s.GM_NSTEP, 0);
    EXPECT_EQ(s.GM_FACTOR, 9810);
    EXPECT_EQ(s.GM_DIR, 2);

    // A record that cannot be read says where.
    dialog->show();
    dialog->recordEdit->setText(qtPath(test::fixturePath("frame3/frame3.s2k")));
    dialog->showRecord();
    EXPECT_TRUE(dialog->recordNote->text().endsWith(
        QStringLiteral("line 1: 'SYSTEM' is not a valid floating point value")))
        << dialog->recordNote->text().toStdString();
    EXPECT_TRUE(dialog->recordSpectrum->spectra().empty());
}

TEST(AnalysisSettingDialog, TheRecordsSpectrumHasTheProjectsDamping) {
    // The spectrum is drawn once the damping fields hold the settings, not at the ratio before.
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ASSERT_TRUE(window.openFile(qtPath(kFrame)));
    Settings settings = window.settings();
    settings.GM_FILE = kPulse.toStdString();
    settings.DAMP_RATIO = 0.02;
    AnalysisSettingDialog dialog(window.model(), settings, prompts);
    dialog.show();
    ASSERT_EQ(dialog.recordSpectrum->spectra().size(), 1u);
    EXPECT_EQ(dialog.recordSpectrum->spectra()[0].damping, 0.02);
}

}  // namespace
}  // namespace kavrin
