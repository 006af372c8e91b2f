// The Moment-Curvature window from the frame section editor, with a stand-in for OpenSees: the
// section's run, its curve and marks, the export, a bad field refused before anything runs.
#include "results/moment_curvature_window.h"

#include "desktop/main_window.h"
#include "editors/frame_section_dialog.h"
#include "gui_test_support.h"
#include "support/test_support.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::qtPath;
using test::ScriptedPrompts;

// Each row holds moment, axial strain and curvature, the last with its sign reversed: the row
// 7.4e8 0 -4e-5 is reported below as moment 740000000 at curvature 4E-5. The doubled backslashes
// leave \n for the shell's printf to turn into line ends.
const char* const FAKE_OPENSEES =
    "#!/bin/bash\n"
    "printf '3e8 0 -1e-5\\n6e8 0 -2e-5\\n7e8 0 -3e-5\\n7.4e8 0 -4e-5\\n' > moment_curvature.out\n";

struct Fixture {
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    test::TempDir dir;
    MomentCurvatureWindow* curve = nullptr;

    Fixture() {
        const QString fake = qtPath(dir.write("fake-opensees", FAKE_OPENSEES));
        // Without the execute permission the written file could not be started as a program.
        fs::permissions(fake.toStdString(), fs::perms::owner_all);
        window.setProgramFolder(qtPath(dir.path().string()));
        window.setOpenSeesSearchPath(QString());
        // Answers wait in lists until a prompt needs them: a choice is the index of the button
        // pressed, and a question that finds no choice is dismissed.
        prompts.choices.append(0);  // "Locate OpenSees..."
        prompts.openAnswers.append(fake);
        EXPECT_TRUE(window.openFile(qtPath(test::fixturePath("opensees/steel_shapes.s2k"))));
        window.action(QStringLiteral("FrameSection"))->trigger();
        FrameSectionDialog* sections = window.frameSectionDialog();
        // The section has to be current before the button is clicked, since the window opens for
        // the selected one.
        sections->sectionList->setCurrentItem(sections->sectionList->topLevelItem(0));  // NI
        sections->momentCurvatureButton->click();
        curve = window.momentCurvatureWindow();
    }
};

TEST(MomentCurvatureWindow, RunsTheSectionAndDrawsItsCurveWithItsMarks) {
    Fixture f;
    ASSERT_TRUE(f.curve->isVisible());
    EXPECT_EQ(f.curve->windowTitle(), QStringLiteral("Moment-Curvature of NI"));
    EXPECT_FALSE(f.curve->csvButton->isEnabled());  // nothing drawn yet
    // Changed after the window was opened, so the run has to read the material as it is now; the
    // first yield in the status depends on it.
    f.window.model().MATS[1].TY = STEEL01;  // it yields
    ASSERT_TRUE(f.curve->run());
    // run() returns while the program is still going, so the curve is looked at only after the
    // end, with up to 20 seconds for it.
    ASSERT_TRUE(test::waitUntil([&] { return !f.curve->isRunning(); }, 20000));
    ASSERT_TRUE(f.curve->curve());
    EXPECT_EQ(f.curve->curve()->curvature.size(), 4u);
    EXPECT_TRUE(f.curve->statusLabel->text().contains(QStringLiteral("first yield: S355")))
        << f.curve->statusLabel->text().toStdString();
    // The peak is the last of the four rows, the one with the largest moment.
    EXPECT_TRUE(f.curve->statusLabel->text().contains(
        QStringLiteral("peak at a curvature of 4E-5, moment 740000000")));
    // The line from the origin and the two marks.
    const QList<QAbstractSeries*> series = f.curve->chartView->chart()->series();
    // An ASSERT, because the next line indexes the list and casts its first entry without a check.
    ASSERT_EQ(series.size(), 3);
    // Four points from the file and the origin in front of them make five.
    EXPECT_EQ(static_cast<QXYSeries*>(series[0])->count(), 5);

    // The name is given without an extension; the export adds .csv.
    const QString csv = qtPath(f.dir.file("ni"));
    f.prompts.saveAnswers = {csv};
    ASSERT_TRUE(f.curve->exportCsv());
    EXPECT_TRUE(test::readBytes(f.dir.file("ni.csv")).starts_with("curvature,moment,axial_strain"));
}

// In the script window's language, Python: model.py in a Python that says it has OpenSeesPy;
// one that has not is named and runs nothing.
TEST(MomentCurvatureWindow, PythonScriptsRunInAPythonWithOpenSeesPy) {
    Fixture f;
    // The fixture queued answers for locating OpenSees; left in place, they would answer the
    // question about Python instead.
    f.prompts.choices.clear();  // OpenSees is not asked for
    f.prompts.openAnswers.clear();
    f.window.settings().SCRIPT_LANGUAGE = 2;
    // The body of the fake Python. It ends with status 3 and writes no curve unless its first two
    // arguments are exactly -u and model.py, so a curve proves how it was called.
    const std::string record =
        "[ \"$1 $2\" = \"-u model.py\" ] || exit 3\n"
        "printf '3e8 0 -1e-5\\n6e8 0 -2e-5\\n' > moment_curvature.out\n";
    const std::string bare =
        test::writeFakePython(f.dir, "bin/python3", test::FakePython::WithoutOpenSeesPy, record);
    f.window.setOpenSeesSearchPath(qtPath(f.dir.file("bin")));
    EXPECT_FALSE(f.curve->run());  // the question is dismissed
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(f.prompts.questions.size(), 1);
    EXPECT_EQ(f.prompts.questions.back(),
              qtPath(bare) +
                  " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails with "
                  "ModuleNotFoundError: No module named 'openseespy'.\nNothing was run: install "
                  "OpenSeesPy into a Python 3 (python3 -m pip install openseespy), or locate "
                  "another Python.");
    EXPECT_FALSE(f.curve->isRunning());

    // This one lies in a folder outside the search path, so it can be reached only through the
    // queued choice and file answer.
    const std::string python =
        test::writeFakePython(f.dir, "py/python3", test::FakePython::WithOpenSeesPy, record);
    f.prompts.choices = {0};  // "Locate Python..."
    f.prompts.openAnswers = {qtPath(python)};
    ASSERT_TRUE(f.curve->run());
    EXPECT_TRUE(f.curve->statusLabel->text().startsWith(QStringLiteral("Running OpenSeesPy...")));
    ASSERT_TRUE(test::waitUntil([&] { return !f.curve->isRunning(); }, 20000));
    ASSERT_TRUE(f.curve->curve());
    EXPECT_EQ(f.curve->curve()->curvature.size(), 2u);
}

TEST(MomentCurvatureWindow, ABadFieldOrAnAxialForceBeyondTheSectionRunsNothing) {
    Fixture f;
    f.curve->axialEdit->setText(QStringLiteral("lots"));
    EXPECT_FALSE(f.curve->run());
    EXPECT_EQ(f.prompts.errors.back(),
              QStringLiteral("Axial force: 'lots' is not a valid floating point value"));
    // The I-shape is elastic here: its strength has no bound, but a steel one has.
    f.window.model().MATS[1].TY = STEEL01;
    // Compression is negative: -4000000 lies 67000 beyond the limit of -3933000 named in the
    // message. The material must yield for there to be a limit, so it is changed first.
    f.curve->axialEdit->setText(QStringLiteral("-4E6"));
    EXPECT_FALSE(f.curve->run());
    EXPECT_EQ(f.prompts.errors.back(),
              QStringLiteral("the axial force -4000000 is beyond the squash load of section NI, "
                             "-3933000"));
    // Both refusals come out of run() itself, so there is no process to wait for.
    EXPECT_FALSE(f.curve->isRunning());
}

}  // namespace
}  // namespace kavrin
