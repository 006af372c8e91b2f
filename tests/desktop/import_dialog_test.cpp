// The import window: progress messages and warnings in the memo, a cancelled file dialog that
// changes nothing, and errors that keep the previous model.
#include "s2k/import_dialog.h"
#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// Puts the importer's messages into the same form as memoLines(), so a test can compare the whole
// memo at once or take the first few messages with mid().
QStringList progressMessages() {
    QStringList messages;
    for (const std::string& message : test::importProgress())
        messages.append(QString::fromStdString(message));
    return messages;
}

// Splitting keeps empty parts: an empty memo gives a list holding one empty string, not an empty
// list, and a stray blank line in the memo would fail the comparisons below.
QStringList memoLines(const ImportDialog& dialog) {
    return dialog.progressText->toPlainText().split('\n');
}

// Two joints at the same point joined by a frame: imported, with a warning.
const char* const kCoincidentFrame =
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=0\n  3  X=0  Y=0  Z=3000\n\n"
    "MATERIAL\n  NAME=C30  IDES=C  M=2.4E-09  W=2.4E-05\n    T=0  E=30000  U=.2  A=1E-05\n\n"
    "FRAME SECTION\n  NAME=RLINK  MAT=C30  SH=R  T=400,400\n\n"
    "FRAME\n  1  J=1,2  SEC=RLINK  NSEG=4  ANG=0\n  2  J=1,3  SEC=RLINK  NSEG=4  ANG=0\n\n";

// Comparing complete lists fixes the order too: the progress messages come first and the warnings
// follow, so a warning slipped in between them fails.
TEST(ImportDialog, ShowsTheFourteenMessagesThenTheWarnings) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ImportDialog& dialog = *window.importDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import S2K Model File"));
    EXPECT_EQ(dialog.statusLabel->text(), QStringLiteral("IMPORT MODEL STATUS:"));
    EXPECT_EQ(dialog.importButton->text(), QStringLiteral("Import Model"));
    EXPECT_TRUE(test::drawsFixedPitch(*dialog.progressText));

    test::TempDir dir;
    // ScriptedPrompts stands in for the file dialog. One answer serves one dialog; once the list
    // is used up, the next dialog counts as cancelled.
    prompts.openAnswers = {test::qtPath(dir.write("link.s2k", kCoincidentFrame))};
    ASSERT_TRUE(dialog.importClick());
    EXPECT_EQ(prompts.openFilters, QStringList({"s2k file (*.s2k *.$2k)"}));
    QStringList expected = progressMessages();
    expected.append(
        "Warning: line 14: frame 1 joins two joints at the same point; its orientation is set to "
        "(0, 0, 1)");
    EXPECT_EQ(memoLines(dialog), expected);
    // Both frames arrive: the one of zero length is kept despite its warning.
    EXPECT_EQ(window.model().NFRAME(), 2);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(ImportDialog, ImportsTheTableLayoutOfLaterVersions) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ImportDialog& dialog = *window.importDialog();
    prompts.openAnswers = {test::qtPath(test::fixturePath("tables/building.$2k"))};
    ASSERT_TRUE(dialog.importClick());
    QStringList expected = progressMessages();
    expected.append("Warning: line 74: frame BR1 has end releases, which are not carried over");
    expected.append("Warning: tables not read: ANALYSIS OPTIONS, GRID LINES");
    EXPECT_EQ(memoLines(dialog), expected);
    EXPECT_EQ(window.model().NNODE(), 29);
    EXPECT_EQ(window.model().NFRAME(), 28);
    // Panels 3 and 5 show the node and frame counts, so the import must reach the status bar as
    // well as the model.
    EXPECT_EQ(window.statusText(3), QStringLiteral("29"));
    EXPECT_EQ(window.statusText(5), QStringLiteral("28"));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(ImportDialog, CancelDoesNothing) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ImportDialog& dialog = *window.importDialog();
    int imported = 0;
    QObject::connect(&dialog, &ImportDialog::modelImported, [&] { ++imported; });

    // Before any file: nothing is imported, the memo stays empty.
    EXPECT_FALSE(dialog.importClick());
    // Compared as plain text, because memoLines() would turn the empty memo into a list with one
    // empty entry.
    EXPECT_EQ(dialog.progressText->toPlainText(), QString());
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(window.model().NNODE(), 0);

    // After an import: the edits made since and the memo of that import are kept.
    test::TempDir dir;
    std::string path = dir.write("portal.s2k", test::readBytes(test::examplePath("portal2d.s2k")));
    prompts.openAnswers = {test::qtPath(path)};
    ASSERT_TRUE(dialog.importClick());
    // These values are written straight into the model after the import. If a cancelled dialog
    // reloaded or cleared the model, 7 and -1 would be lost.
    window.model().SECTIONS[1].TY = 7;
    window.model().NODES[2].X = -1;
    prompts.choices = {1};  // the unsaved choice may go: then the file dialog is cancelled
    EXPECT_FALSE(dialog.importClick());
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(window.model().SECTIONS[1].TY, 7);
    EXPECT_EQ(window.model().NODES[2].X, -1);
    EXPECT_EQ(memoLines(dialog), progressMessages());
    EXPECT_EQ(imported, 1);
    // One file dialog for each of the three clicks. The third shows that the click got past the
    // question and was stopped by the cancelled dialog, not earlier.
    EXPECT_EQ(prompts.openFilters.size(), 3);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(ImportDialog, ErrorKeepsThePreviousModelAndSaysWhereAndWhat) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ImportDialog& dialog = *window.importDialog();
    ASSERT_TRUE(dialog.importFile(test::qtPath(test::examplePath("portal2d.s2k"))));
    window.model().NODES[1].MX = 0.25;  // a result read since: kept too
    // Connected after the successful import above, so the count starts at 0 and has to stay there
    // through all the bad files.
    int imported = 0;
    QObject::connect(&dialog, &ImportDialog::modelImported, [&] { ++imported; });

    struct Case {
        const char* text;
        // With 2, the memo holds the first two progress messages and the error is its third line.
        // The value thus also tells how far the import got before it stopped.
        int memoLines;      // progress messages that appear before the error
        const char* error;  // the error text, with the line number
    };
    const Case cases[] = {
        {"JOINT\n  1  X=0  Y=0  Z=0\n  2  X=abc  Y=0  Z=0\n\n", 2,
         "line 3: 'abc' is not a valid floating point value"},
        {"JOINT\n  1  X=0  Y=0  Z=0\n\nFRAME\n  1  J=1,7  SEC=X  NSEG=4  ANG=0\n\n", 9,
         "line 5: joint 7 does not exist (the model has 1 joints)"},
        {"Dear engineer,\nthis is a letter, not a model.\n", 2,
         "no joints found: is this an S2K model file?"},
        {"TABLE:  \"JOINT COORDINATES\"\n   Joint=A   XorR=0   Y=0   Z=0\n\n"
         "TABLE:  \"CONNECTIVITY - FRAME\"\n   Frame=F1   JointI=A   JointJ=B\n",
         9, "line 5: joint B is not in table JOINT COORDINATES"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Emptied for each case, so that the size of 1 checked below means one error for this file
        // alone.
        prompts.errors.clear();
        std::string path = dir.write("bad model.s2k", c.text);
        prompts.openAnswers = {test::qtPath(path)};
        EXPECT_FALSE(dialog.importClick());

        QStringList expected = progressMessages().mid(0, c.memoLines);
        expected.append(c.error);
        EXPECT_EQ(memoLines(dialog), expected);
        ASSERT_EQ(prompts.errors.size(), 1);
        // The memo shows the bare error, while the error prompt puts the file's path before it.
        EXPECT_EQ(prompts.errors[0], test::qtPath(path) + ": " + c.error);

        // The six nodes and six frames are those of the portal. None of the bad texts holds that
        // many, so a partly replaced model would show here.
        EXPECT_EQ(window.model().NNODE(), 6);
        EXPECT_EQ(window.model().NFRAME(), 6);
        EXPECT_EQ(window.model().NODES[1].MX, 0.25);
        EXPECT_EQ(window.statusText(3), QStringLiteral("6"));
        EXPECT_EQ(imported, 0);
    }
}

TEST(ImportDialog, UnreadableFileKeepsTheLinesOfTheLastFile) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ImportDialog& dialog = *window.importDialog();
    ASSERT_TRUE(dialog.importFile(test::qtPath(test::examplePath("portal2d.s2k"))));
    const int lines = dialog.S2K_LINES().size();

    test::TempDir dir;
    // The path lies in a new temporary folder and nothing is written to it, so opening the file
    // must fail.
    prompts.openAnswers = {test::qtPath(dir.file("missing.s2k"))};
    EXPECT_FALSE(dialog.importClick());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(prompts.errors[0], "Cannot open " + test::qtPath(dir.file("missing.s2k")) +
                                     ": No such file or directory");
    EXPECT_EQ(dialog.S2K_LINES().size(), lines);

    // The one scripted answer was used by the click before, so this dialog is cancelled and the
    // error count stays at 1.
    EXPECT_FALSE(dialog.importClick());  // cancelled: nothing happens
    EXPECT_EQ(window.model().NNODE(), 6);
    EXPECT_EQ(prompts.errors.size(), 1);
}

}  // namespace
}  // namespace kavrin
