// The IDA window with a stand-in for OpenSees whose drift grows with the run's level: fixed levels
// run side by side with every run's state and the results when they end, a hunt from a modal
// run's T1, Cancel, finished runs read back, the spectra of the records, and the refusals; then a
// small IDA in real OpenSees.
#include "ida/ida_window.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "records/spectrum_view.h"
#include "results/curves_window.h"
#include "run/suite_window.h"
#include "support/test_support.h"
#include "tcl/analysis_setting_dialog.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::qtPath;
using test::ScriptedPrompts;

const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const std::string kPulse = test::fixturePath("frame3/pulse.AT2");
const std::string kSweep = test::fixturePath("frame3/sweep.AT2");

// The modal run writes T1 = 0.5 s; a record's run writes 1.5 s of node displacements whose
// largest storey drift is 6.25 % per g of its level (a collapse above 1.6 g at 10 %). A folder
// of "slow" sleeps (for Cancel), one of "bad" fails.
const std::string FAKE_RUN =
    "if [ ! -f run.txt ]; then echo 157.91367 > Periods.txt; exit 0; fi\n"
    "case \"$PWD\" in *slow*) exec sleep 30;; esac\n"
    "case \"$PWD\" in *bad*) echo 'WARNING - the model could not be built'; exit 3;; esac\n"
    "level=$(awk '$1 == \"level\" { print $2 }' run.txt)\n"
    "awk -v L=\"$level\" 'BEGIN { for (k = 1; k <= 150; ++k) {\n"
    "  printf \"%g 0 0 0 0 0 0\", k / 100\n"
    "  for (i = 1; i <= 3; ++i) { u = L * 200 * i; printf \" %g 0 0 %g 0 0\", u, u }\n"
    "  printf \"\\n\" } }' > node0.out\n";

const std::string FAKE_OPENSEES = "#!/bin/bash\n" + FAKE_RUN;

struct Fixture {
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    test::TempDir dir;
    QString fake;
    IdaWindow* ida = nullptr;

    Fixture() {
        fake = qtPath(dir.write("fake-opensees", FAKE_OPENSEES));
        fs::permissions(fake.toStdString(), fs::perms::owner_all);
        window.setProgramFolder(qtPath(dir.path().string()));
        window.setOpenSeesSearchPath(QString());
        prompts.choices.append(0);  // "Locate OpenSees..."
        prompts.openAnswers.append(fake);
        EXPECT_TRUE(window.openFile(qtPath(kFrame)));
        window.settings().ANA_TYPE = TIME_HISTORY;
        window.action(QStringLiteral("Ida"))->trigger();
        ida = window.idaWindow();
        ida->folderEdit->setText(qtPath(dir.file("ida")));
    }
    bool finished() {
        return test::waitUntil([&] { return ida->runner() && !ida->isRunning(); }, 30000);
    }
    // The cells of the run table, row by row.
    std::vector<QStringList> runRows() const {
        std::vector<QStringList> rows;
        for (int row = 0; row < ida->runTable->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells.append(ida->runTable->item(row, column)->text());
            rows.push_back(cells);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QString state(int row) const { return ida->recordTable->item(row, 3)->text(); }
    QString detail(int row) const { return ida->recordTable->item(row, 4)->text(); }
    QStringList seriesNames(QChartView* view) const {
        QStringList names;
        for (QAbstractSeries* series : view->chart()->series())
            names.append(series->name());
        return names;
    }
};

TEST(IdaWindow, RunsFixedLevelsSideBySideAndShowsTheResults) {
    Fixture f;
    ASSERT_TRUE(f.ida->isVisible());
    // Records are picked as in the Suite window: several at once, and the next Add Record opens
    // where the last ones came from.
    QSettings().remove(QStringLiteral("folders/record"));
    f.prompts.openManyAnswers = {{qtPath(kPulse), qtPath(kSweep)}};
    f.prompts.openAnswers = {f.fake};  // OpenSees, when it is looked for
    ASSERT_TRUE(f.ida->addRecord());
    ASSERT_EQ(f.ida->recordTable->rowCount(), 2);
    EXPECT_FALSE(f.ida->addRecord());
    EXPECT_EQ(f.prompts.openFolders.last(), qtPath(test::fixturePath("frame3")));
    auto* sweepUnit = qobject_cast<QComboBox*>(f.ida->recordTable->cellWidget(1, 1));
    ASSERT_TRUE(sweepUnit);
    sweepUnit->setCurrentText(QStringLiteral("cm/s2"));
    f.ida->levelsEdit->setText(QStringLiteral("0.5, 1 2"));
    f.ida->periodEdit->setText(QStringLiteral("0.5"));
    f.ida->jobsBox->setValue(2);

    // The spectra of the two records, their mean and spread, T1 marked.
    EXPECT_EQ(f.ida->spectrumView->spectra().size(), 2u);
    EXPECT_EQ(f.seriesNames(f.ida->spectrumView->chartView),
              (QStringList{"pulse", "sweep", "Mean", "Mean + 1 SD", "Mean - 1 SD", "T1 = 0.5 s"}));

    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    EXPECT_TRUE(f.prompts.errors.isEmpty()) << f.prompts.errors.join('\n').toStdString();
    const std::vector<QStringList> expected = {
        {"01-pulse", "0.5", "stable", "3.125", ""}, {"01-pulse", "1", "stable", "6.25", ""},
        {"01-pulse", "2", "collapsed", "12.5", ""}, {"02-sweep", "0.5", "stable", "3.125", ""},
        {"02-sweep", "1", "stable", "6.25", ""},    {"02-sweep", "2", "collapsed", "12.5", ""}};
    EXPECT_EQ(f.runRows(), expected);
    EXPECT_EQ(f.state(0), QStringLiteral("done"));
    EXPECT_EQ(f.detail(1), QStringLiteral("3 of 3 runs: 1 of 3 runs collapsed"));
    EXPECT_EQ(f.ida->progress->value(), 1000);

    // The results: a curve per record going flat at 1 g, the fragility between 1 and 2 g.
    ASSERT_TRUE(f.ida->results().has_value());
    EXPECT_EQ(f.ida->tabs->currentIndex(), 2);
    EXPECT_EQ(f.ida->idaTable->rowCount(), 2);
    EXPECT_EQ(f.ida->idaTable->item(1, 4)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.seriesNames(f.ida->idaChart).mid(0, 3),
              (QStringList{"01-pulse", "02-sweep", "16 %"}));
    ASSERT_TRUE(f.ida->results()->fragility.has_value());
    EXPECT_GT(f.ida->results()->fragility->median, 1);
    EXPECT_LT(f.ida->results()->fragility->median, 2);
    EXPECT_EQ(f.ida->fragilityTable->rowCount(), 3);
    EXPECT_TRUE(f.ida->summary->text().startsWith(
        QStringLiteral("T1 = 0.5 s.\n4 runs stable, 2 collapsed.\nCollapse fragility: median ")))
        << f.ida->summary->text().toStdString();
    EXPECT_TRUE(fs::exists(f.dir.file("ida/02-sweep/2g/sweep.gm.txt")));

    // The same views in the Curves window, read from the folder, and their CSV.
    f.ida->curvesButton->click();
    CurvesWindow* curves = f.window.curvesWindow();
    ASSERT_TRUE(curves->isVisible());
    ASSERT_TRUE(curves->idaResults().has_value()) << f.prompts.errors.join('\n').toStdString();
    EXPECT_EQ(curves->kindBox->currentText(), QStringLiteral("IDA curves"));
    EXPECT_EQ(curves->idaResults()->runs.size(), 6u);
    EXPECT_EQ(curves->idaTable->rowCount(), 2);
    EXPECT_FALSE(curves->nodesEdit->isEnabled());
    f.prompts.saveAnswers = {qtPath(f.dir.file("runs.csv"))};
    ASSERT_TRUE(curves->exportCsv());
    EXPECT_TRUE(test::readBytes(f.dir.file("runs.csv")).starts_with("record,level,im_unscaled,"));
    ASSERT_TRUE(curves->showIdaResults(qtPath(f.dir.file("ida")), 1));
    EXPECT_TRUE(curves->chartView->chart()->title().startsWith(
        QStringLiteral("Collapse fragility: median ")));
    EXPECT_EQ(curves->idaTable->rowCount(), 3);
    f.prompts.saveAnswers = {qtPath(f.dir.file("fragility-points"))};
    ASSERT_TRUE(curves->exportCsv());
    EXPECT_TRUE(test::readBytes(f.dir.file("fragility-points.csv"))
                    .starts_with("level,observed_fraction,fitted_probability\n0.5,0,"));
    f.prompts.saveAnswers = {qtPath(f.dir.file("fragility.svg"))};
    ASSERT_TRUE(curves->exportSvg());
    EXPECT_NE(test::readBytes(f.dir.file("fragility.svg")).find("<svg"), std::string::npos);
    // A folder of no IDA says so.
    f.prompts.errors.clear();
    EXPECT_FALSE(curves->showIdaResults(qtPath(f.dir.path().string()), 0));
    EXPECT_EQ(f.prompts.errors,
              QStringList{qtPath(f.dir.path().string()) +
                          QStringLiteral(" holds no IDA (no ida.txt): press Folder... and pick the "
                                         "ida.txt of an IDA")});
    EXPECT_FALSE(curves->idaResults().has_value());

    // The choices are the main window's, for its project.
    const IdaChoices& kept = f.window.idaChoices();
    ASSERT_EQ(kept.records.size(), 2u);
    EXPECT_EQ(kept.records[1].unit->name, std::string("cm/s2"));
    EXPECT_EQ(kept.options.levels, (std::vector<double>{0.5, 1, 2}));
    EXPECT_EQ(kept.options.period, 0.5);
    // Two runs at once is the user's own choice, unless the machine has two processors: then the
    // box shows what it started with, and the project keeps "one per processor".
    EXPECT_EQ(kept.jobs, std::max(1, QThread::idealThreadCount()) == 2 ? 0 : 2);
    EXPECT_EQ(kept.folder, f.dir.file("ida"));

    // Again: every run is read back, none runs.
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    for (const QStringList& row : f.runRows())
        EXPECT_EQ(row[4], QStringLiteral("done earlier")) << row.join(' ').toStdString();
    EXPECT_EQ(f.ida->results()->runs.size(), 6u);
}

TEST(IdaWindow, HuntsFromTheModalRunsPeriod) {
    Fixture f;
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    // A record whose runs fail: its hunt ends there, the other's goes on.
    const std::string bad = f.dir.write("bad.AT2", test::readBytes(kPulse));
    f.ida->addRecord({bad, findAccelerationUnit("g"), 1});
    f.ida->huntButton->setChecked(true);
    EXPECT_FALSE(f.ida->levelsEdit->isEnabled());
    f.ida->runsBox->setValue(4);
    f.ida->firstEdit->setText(QStringLiteral("0.5"));
    f.ida->stepEdit->setText(QStringLiteral("0.5"));
    EXPECT_EQ(f.ida->spectrumView->firstPeriod(), 0);
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    EXPECT_TRUE(f.prompts.errors.isEmpty()) << f.prompts.errors.join('\n').toStdString();
    // 0.5, 1 and 1.75 g (the step grows by half of the first), then the gap is halved.
    const std::vector<QStringList> expected = {
        {"01-pulse", "0.5", "stable", "3.125", ""},
        {"01-pulse", "1", "stable", "6.25", ""},
        {"01-pulse", "1.375", "stable", "8.594", ""},
        {"01-pulse", "1.75", "collapsed", "10.94", ""},
        {"02-bad", "0.5", "failed", "", "WARNING - the model could not be built"}};
    EXPECT_EQ(f.runRows(), expected);
    EXPECT_EQ(f.detail(0), QStringLiteral("4 of 4 runs: collapses between 1.375 g and 1.75 g"));
    EXPECT_EQ(f.state(1), QStringLiteral("failed"));
    EXPECT_EQ(f.detail(1), QStringLiteral("1 of 1 runs: failed at 0.5 g: WARNING - the model could "
                                          "not be built"));
    EXPECT_TRUE(
        f.ida->summary->text().contains(QStringLiteral("3 runs stable, 1 collapsed, 1 failed")))
        << f.ida->summary->text().toStdString();
    EXPECT_NEAR(f.ida->spectrumView->firstPeriod(), 0.5, 1e-6);
    EXPECT_NEAR(f.window.firstPeriod(), 0.5, 1e-6);
    // The other windows where records are chosen mark it on their spectra too.
    EXPECT_NEAR(f.window.suiteWindow()->spectrumView->firstPeriod(), 0.5, 1e-6);
    EXPECT_NEAR(f.window.analysisSettingDialog()->recordSpectrum->firstPeriod(), 0.5, 1e-6);
    EXPECT_EQ(f.ida->results()->fragility->method, "mle-collapse-intensities");
}

TEST(IdaWindow, CancelStopsEveryRunAndKeepsTheFinishedOnes) {
    Fixture f;
    const std::string slow = f.dir.write("slow.AT2", test::readBytes(kPulse));
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    f.ida->addRecord({slow, findAccelerationUnit("g"), 1});
    f.ida->levelsEdit->setText(QStringLiteral("0.5,1"));
    f.ida->periodEdit->setText(QStringLiteral("0.5"));
    f.ida->jobsBox->setValue(2);
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(test::waitUntil([&] {
        const auto active = f.ida->runner()->activeRuns();
        return active.size() == 2 && active[0].record == 1 && active[1].record == 1;
    }));
    EXPECT_TRUE(f.ida->cancelButton->isEnabled());
    // Quitting asks first: the runs would end with the program.
    f.prompts.choices = {1, -1};  // "Don't Save" the choices; then keep the program running
    f.prompts.questions.clear();
    EXPECT_FALSE(f.window.close());
    ASSERT_EQ(f.prompts.questions.size(), 2);
    EXPECT_EQ(f.prompts.questions[1],
              QStringLiteral("2 runs of OpenSees are still going. Quitting Kavrin stops them."));
    EXPECT_TRUE(f.ida->isRunning());
    f.ida->cancelButton->click();
    ASSERT_TRUE(f.finished());
    EXPECT_EQ(f.state(0), QStringLiteral("done"));
    EXPECT_EQ(f.state(1), QStringLiteral("cancelled"));
    EXPECT_EQ(test::readBytes(f.dir.file("ida/01-pulse/1g/exit-status.txt")), "0\n");
    EXPECT_EQ(test::readBytes(f.dir.file("ida/02-slow/0.5g/exit-status.txt")), "cancelled\n");
    EXPECT_EQ(test::readBytes(f.dir.file("ida/02-slow/1g/exit-status.txt")), "cancelled\n");
    EXPECT_TRUE(f.ida->summary->text().contains(QStringLiteral("; cancelled")));
    EXPECT_TRUE(f.ida->runButton->isEnabled());
}

TEST(IdaWindow, BadChoicesSayWhatAndRunNothing) {
    Fixture f;
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    struct Case {
        QLineEdit* edit;
        QString text;
        QString message;
    } cases[] = {
        {f.ida->levelsEdit, "0.2, 0.1", "Levels must increase: 0.1 comes after 0.2"},
        {f.ida->levelsEdit, "0.1, x", "Levels takes numbers in g separated by commas, not 'x'"},
        {f.ida->levelsEdit, "", "an IDA of fixed levels needs at least one level"},
        {f.ida->periodEdit, "0",
         "T1 must be above 0 s, not 0 (leave it blank to find it by a modal run)"},
        {f.ida->dampingEdit, "five", "Damping: 'five' is not a valid floating point value"},
        {f.ida->dampingEdit, "5", "Damping must be from 0 to below 1 (0.05 for 5 %), not 5"},
        {f.ida->collapseEdit, "0", "Collapse drift must be above 0 % and at most 100 %, not 0"},
        {f.ida->folderEdit, "", "no IDA folder was given: name the folder the runs go into"},
    };
    for (const Case& c : cases) {
        const QString before = c.edit->text();
        if (c.edit != f.ida->levelsEdit) f.ida->levelsEdit->setText(QStringLiteral("0.1"));
        c.edit->setText(c.text);
        f.prompts.errors.clear();
        EXPECT_FALSE(f.ida->run()) << c.message.toStdString();
        EXPECT_EQ(f.prompts.errors, QStringList{c.message});
        c.edit->setText(before);
    }
    EXPECT_FALSE(fs::exists(f.dir.file("ida")));

    // A record an IDA cannot scale, one of no acceleration, is refused before anything runs
    // when T1 is known.
    const std::string still = f.dir.write("still.AT2", "PEER\nX\nG\nNPTS= 2, DT= .01\n0 0\n");
    f.ida->levelsEdit->setText(QStringLiteral("0.1"));
    f.ida->periodEdit->setText(QStringLiteral("0.5"));
    f.ida->addRecord({still, findAccelerationUnit("g"), 1});
    f.prompts.errors.clear();
    EXPECT_FALSE(f.ida->run());
    EXPECT_EQ(
        f.prompts.errors,
        QStringList{QStringLiteral("the record ") + qtPath(still) +
                    QStringLiteral(" has no intensity to scale (0 g): are its values all 0?")});
    EXPECT_FALSE(fs::exists(f.dir.file("ida")));

    // Without T1 the modal run comes first; what stops the IDA then is said as an error too.
    f.ida->periodEdit->clear();
    f.prompts.errors.clear();
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    ASSERT_EQ(f.prompts.errors.size(), 1);
    EXPECT_TRUE(f.ida->summary->text().endsWith(f.prompts.errors[0]));
    EXPECT_FALSE(fs::exists(f.dir.file("ida/02-still")));
}

TEST(IdaWindow, SpectraLeaveOutWhatCannotBeReadAndTakeLogAxes) {
    Fixture f;
    const std::string bad = f.dir.write("bad.AT2", "PEER\nX\nG\nNPTS= 2, DT= .01\n0.1 oops\n");
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    f.ida->addRecord({bad, findAccelerationUnit("g"), 1});
    SpectrumView* view = f.ida->spectrumView;
    ASSERT_EQ(view->spectra().size(), 1u);
    EXPECT_EQ(view->noteLabel->text(),
              QStringLiteral("Left out: ") + qtPath(bad) +
                  QStringLiteral(": line 5: 'oops' is not a valid floating point value"));
    // The record in cm/s2 is a thousandth of itself in g: its spectrum follows the unit.
    const double sa = view->spectra()[0].Sa[49];
    static_cast<QComboBox*>(f.ida->recordTable->cellWidget(0, 1))->setCurrentIndex(2);
    EXPECT_NEAR(view->spectra()[0].Sa[49], sa / 981, 1e-12);
    view->logBox->setChecked(true);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(view->chartView->chart()->axes(Qt::Horizontal).value(0)),
              nullptr);
    f.ida->dampingEdit->setText(QStringLiteral("0.02"));
    EXPECT_EQ(view->spectra()[0].damping, 0.02);
}

// An IDA of Python scripts (the script window's language) runs model.py in every run folder, in
// a Python that has said it has OpenSeesPy, as the suite does.
TEST(IdaWindow, PythonScriptsRunInAPythonWithOpenSeesPy) {
    Fixture f;
    f.prompts.choices.clear();  // OpenSees is not asked for
    f.prompts.openAnswers.clear();
    f.window.settings().SCRIPT_LANGUAGE = 2;
    test::writeFakePython(f.dir, "bin/python3", test::FakePython::WithOpenSeesPy,
                          "[ \"$1 $2\" = \"-u model.py\" ] || exit 3\n" + FAKE_RUN);
    f.window.setOpenSeesSearchPath(qtPath(f.dir.file("bin")));
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    f.ida->levelsEdit->setText(QStringLiteral("0.5, 2"));
    f.ida->periodEdit->setText(QStringLiteral("0.5"));
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    EXPECT_TRUE(f.prompts.errors.isEmpty()) << f.prompts.errors.join('\n').toStdString();
    const std::vector<QStringList> expected = {{"01-pulse", "0.5", "stable", "3.125", ""},
                                               {"01-pulse", "2", "collapsed", "12.5", ""}};
    EXPECT_EQ(f.runRows(), expected);
    EXPECT_TRUE(fs::exists(f.dir.file("ida/01-pulse/2g/model.py")));
    EXPECT_FALSE(fs::exists(f.dir.file("ida/01-pulse/2g/model.tcl")));
    EXPECT_EQ(test::pythonCompileProblem(f.dir.file("ida/01-pulse/2g/model.py")), "");
    EXPECT_TRUE(f.prompts.questions.isEmpty());
}

TEST(IdaWindow, ProjectsKeepItsChoices) {
    Fixture f;
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    f.ida->addRecord({kSweep, findAccelerationUnit("in/s2"), 2});
    f.ida->huntButton->setChecked(true);
    f.ida->runsBox->setValue(7);
    f.ida->firstEdit->setText(QStringLiteral("0.25"));
    f.ida->levelsEdit->setText(QStringLiteral("0.3 0.6"));
    f.ida->measureBox->setCurrentIndex(1);
    f.ida->collapseEdit->setText(QStringLiteral("5"));
    EXPECT_TRUE(f.window.hasUnsavedChoices());
    const QString project = qtPath(f.dir.file("frame3.kavrin"));
    ASSERT_TRUE(f.window.saveProjectFile(project));
    EXPECT_FALSE(f.window.hasUnsavedChoices());

    // Another session opens the project: the IDA window shows what was chosen.
    ScriptedPrompts prompts;
    MainWindow other(prompts);
    ASSERT_TRUE(other.openFile(project)) << prompts.errors.join('\n').toStdString();
    other.action(QStringLiteral("Ida"))->trigger();
    IdaWindow* ida = other.idaWindow();
    ASSERT_EQ(ida->recordTable->rowCount(), 2);
    EXPECT_EQ(ida->recordTable->item(1, 0)->text(), QStringLiteral("sweep.AT2"));
    EXPECT_EQ(static_cast<QComboBox*>(ida->recordTable->cellWidget(1, 1))->currentText(),
              QStringLiteral("in/s2"));
    EXPECT_EQ(static_cast<QComboBox*>(ida->recordTable->cellWidget(1, 2))->currentIndex(), 1);
    EXPECT_TRUE(ida->huntButton->isChecked());
    EXPECT_EQ(ida->runsBox->value(), 7);
    EXPECT_EQ(ida->firstEdit->text(), QStringLiteral("0.25"));
    EXPECT_EQ(ida->levelsEdit->text(), QStringLiteral("0.3, 0.6"));
    EXPECT_EQ(ida->measureBox->currentText(), QStringLiteral("PGA"));
    EXPECT_EQ(ida->collapseEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(ida->folderEdit->text(), qtPath(f.dir.file("ida")));
    EXPECT_EQ(other.idaChoices(), f.window.idaChoices());
    // Showing the window changed nothing that is kept.
    EXPECT_FALSE(other.hasUnsavedChoices());

    // A project from before the window kept its choices opens with its starting values.
    std::string text = test::readBytes(project.toStdString());
    text.erase(text.find(",\n  \"ida\": {"));
    text += "\n}\n";
    const std::string older = f.dir.write("older.kavrin", text);
    ASSERT_TRUE(other.openFile(qtPath(older))) << prompts.errors.join('\n').toStdString();
    EXPECT_EQ(other.idaChoices(), IdaChoices{});
    EXPECT_EQ(ida->recordTable->rowCount(), 0);
    EXPECT_TRUE(ida->levelsButton->isChecked());
    EXPECT_EQ(ida->collapseEdit->text(), QStringLiteral("10"));
}

TEST(IdaWindowInOpenSees, ElasticFrameFromItsModalRun) {
    KAVRIN_REQUIRE_OPENSEES();
    Fixture f;
    f.window.setOpenSeesSearchPath(QString());
    f.prompts.choices = {0};
    f.prompts.openAnswers = {qtPath(test::openSeesProgram())};
    f.ida->addRecord({kPulse, findAccelerationUnit("g"), 1});
    f.ida->levelsEdit->setText(QStringLiteral("0.1, 0.3"));
    f.ida->jobsBox->setValue(2);
    ASSERT_TRUE(f.ida->run());
    ASSERT_TRUE(f.finished());
    EXPECT_TRUE(f.prompts.errors.isEmpty()) << f.prompts.errors.join('\n').toStdString();
    ASSERT_TRUE(f.ida->results().has_value()) << f.ida->summary->text().toStdString();
    const IdaResults& r = *f.ida->results();
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_GT(r.ida.options.period, 0.1);
    EXPECT_NEAR(f.ida->spectrumView->firstPeriod(), r.ida.options.period, 1e-9);
    // An elastic frame: drift in proportion to the level.
    EXPECT_EQ(r.runs[0].state, "stable");
    EXPECT_EQ(r.runs[1].state, "stable");
    EXPECT_NEAR(r.runs[1].peakStoreyDrift / r.runs[0].peakStoreyDrift, 3, 0.03);
}

}  // namespace
}  // namespace kavrin
