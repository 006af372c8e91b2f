// The converter window: open, convert and save through scripted prompts; cancelling does
// nothing; a failed conversion keeps the memo and what "Save S2k" writes.
#include "s2k/v14_converter_dialog.h"

#include "gui_test_support.h"
#include "model/text_file.h"
#include "support/test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// Expected memo for the one-solid cube. There is no newline after "Finish!!", so anything the
// dialog appends, such as a warning, has to start with its own line break.
const QString kCubeMessages =
    QStringLiteral("Kavrin import Sap2000 V14 S2k file\nNJOINT = 8\nNSOLID = 1\nFinish!!");

std::string cubePath() {
    return test::testsPath("s2k/data/cube_v14.s2k");
}
// Runs the converter directly on the same input and joins the lines as the dialog is expected to.
// The tests therefore check that the dialog passes the result on unaltered, not that the
// conversion itself is right.
std::string cubeBytes() {
    return joinCrLf(convertV14File(cubePath()).V6_LINES);
}

const char* const kBadJoint =
    "TABLE:  \"JOINT COORDINATES\"\n"
    "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
    "   Joint=x   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n";

TEST(V14ConverterDialog, ShowsItsCaptions) {
    // The answers are assigned after the dialog is built and still reach it, so it works on this
    // very object. Keep it declared first, so that it outlives the dialog.
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Transfer Sap2000 V14 s2k file to Sap2000 V16"));
    EXPECT_EQ(dialog.purposeGroup->title(), QStringLiteral("Use For"));
    EXPECT_EQ(dialog.fromLabel->text(),
              QStringLiteral("Transfer 3D Solid model buildt in Sap2000 V14"));
    EXPECT_EQ(dialog.toLabel->text(),
              QStringLiteral("to Be Sap2000 V6 S2K Format Which can Import to Kavrin"));
    EXPECT_EQ(dialog.openButton->text(), QStringLiteral("Open S2k"));
    EXPECT_EQ(dialog.saveButton->text(), QStringLiteral("Save S2k"));
    EXPECT_EQ(dialog.outputText->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dialog.outputText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(V14ConverterDialog, OpensConvertsAndSaves) {
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    test::TempDir dir;

    // Before the first conversion "Save S2k" writes an empty file.
    prompts.saveAnswers = {test::qtPath(dir.file("before.s2k"))};
    dialog.saveButton->click();
    // Existence is checked on its own, so the comparison with empty content need not depend on how
    // a missing file is read.
    EXPECT_TRUE(std::filesystem::exists(dir.file("before.s2k")));
    EXPECT_EQ(test::readBytes(dir.file("before.s2k")), "");

    prompts.openAnswers = {test::qtPath(cubePath())};
    dialog.openButton->click();
    EXPECT_EQ(dialog.outputText->toPlainText(), kCubeMessages);
    EXPECT_EQ(prompts.openFilters, QStringList({QString()}));

    prompts.saveAnswers = {test::qtPath(dir.file("cube v6.s2k"))};
    dialog.saveButton->click();
    EXPECT_EQ(test::readBytes(dir.file("cube v6.s2k")), cubeBytes());
    // One entry is recorded per prompt: the save before the conversion and this one.
    EXPECT_EQ(prompts.saveFilters, QStringList({QString(), QString()}));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(V14ConverterDialog, CancelDoesNothing) {
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    test::TempDir dir;
    // A single answer is queued. The first open uses it up and the second finds none, which counts
    // as a cancel.
    prompts.openAnswers = {test::qtPath(cubePath())};
    ASSERT_TRUE(dialog.openClick());

    EXPECT_FALSE(dialog.openClick());  // no answer: the dialog was cancelled
    EXPECT_EQ(dialog.outputText->toPlainText(), kCubeMessages);
    // No save answer was ever set, so this prompt is cancelled as well.
    EXPECT_FALSE(dialog.saveClick());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // With no file written, the kept lines are read from the dialog itself to show that the
    // cancelled open did not clear them.
    EXPECT_EQ(joinCrLf(dialog.V6_LINES()), cubeBytes());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(V14ConverterDialog, FailedConversionKeepsThePreviousOutput) {
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    test::TempDir dir;
    std::string bad = dir.write("bad.s2k", kBadJoint);
    // Each open takes the next answer: the cube, then a file with a bad row, then a path at which
    // nothing was written.
    prompts.openAnswers = {test::qtPath(cubePath()), test::qtPath(bad),
                           test::qtPath(dir.file("missing.s2k"))};
    ASSERT_TRUE(dialog.openClick());
    EXPECT_FALSE(dialog.openClick());
    EXPECT_FALSE(dialog.openClick());

    ASSERT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(prompts.errors[0],
              QString::fromStdString(bad + ": line 3: 'x' is not a valid integer value"));
    EXPECT_TRUE(prompts.errors[1].contains(QStringLiteral("missing.s2k")))
        << prompts.errors[1].toStdString();
    EXPECT_EQ(dialog.outputText->toPlainText(), kCubeMessages);

    prompts.saveAnswers = {test::qtPath(dir.file("out.s2k"))};
    ASSERT_TRUE(dialog.saveClick());
    // The save after two failures still gives the cube, so the held lines may be replaced only
    // once a conversion has succeeded.
    EXPECT_EQ(test::readBytes(dir.file("out.s2k")), cubeBytes());
}

TEST(V14ConverterDialog, ShowsWarningsAfterTheMessages) {
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    test::TempDir dir;
    prompts.openAnswers = {test::qtPath(
        dir.write("in.s2k",
                  "TABLE:  \"JOINT COORDINATES\"\n"
                  "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
                  "\n"
                  "TABLE:  \"JOINT LOADS - FORCE\"\n"
                  "   Joint=2   LoadPat=PUSH   CoordSys=GLOBAL   F1=1   F2=0   F3=0   M1=0   M2=0  "
                  " M3=0\n"))};
    // A warning does not fail the conversion: the open still returns true.
    ASSERT_TRUE(dialog.openClick());
    EXPECT_EQ(
        dialog.outputText->toPlainText(),
        QStringLiteral("Kavrin import Sap2000 V14 S2k file\nNJOINT = 1\nNSOLID = 0\nFinish!!\n"
                       "Warning: line 5: forces on joint 2 ignored: the joint coordinate table "
                       "has no such joint"));
}

TEST(V14ConverterDialog, SaveFailureIsShownAndWritesNothing) {
    ScriptedPrompts prompts;
    V14ConverterDialog dialog(prompts);
    test::TempDir dir;
    prompts.openAnswers = {test::qtPath(cubePath())};
    ASSERT_TRUE(dialog.openClick());
    // The parent folder does not exist and must not be created; the empty directory checked at the
    // end covers both the file and the folder.
    prompts.saveAnswers = {test::qtPath(dir.file("no such folder/cube.s2k"))};
    EXPECT_FALSE(dialog.saveClick());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("no such folder/cube.s2k")))
        << prompts.errors[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kavrin
