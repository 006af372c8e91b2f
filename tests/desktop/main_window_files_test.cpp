// The main window's file commands: projects, File > Recent, the title with its mark for unsaved
// choices, the question before quitting, shortcuts, and the folders the dialogs start in.
#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "tcl/script_window.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::qtPath;
using test::ScriptedPrompts;

// What follows the file name in the title. With no model loaded the title is the program's name
// alone, without the leading dash, which is why the first check below spells it out.
const QString kTitle = QStringLiteral(" - Kavrin (Ver 2022-05-19)");

// A fresh settings store for each test: recent files and folders of earlier tests are gone.
class FileCommands : public testing::Test {
protected:
    // Windows made within one test share this store, and some tests below rely on that: a second
    // MainWindow plays the part of a later run of the program.
    void SetUp() override { QSettings().clear(); }

    // The example building copied into the test's folder, imported into the window.
    QString importExample(MainWindow& window) {
        // Working on a copy lets a test rewrite the model or save projects beside it without
        // touching the example that other tests read.
        const std::string model = dir.write("models/building3d.s2k",
                                            test::readBytes(test::examplePath("building3d.s2k")));
        // EXPECT_TRUE rather than ASSERT_TRUE: the ASSERT macros return without a value, which
        // does not compile in a function that returns a QString.
        EXPECT_TRUE(window.importDialog()->importFile(qtPath(model)));
        return qtPath(model);
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own folder.
    test::TempDir dir;
};

TEST_F(FileCommands, TheTitleNamesTheModelAndMarksUnsavedChoices) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kavrin (Ver 2022-05-19)"));
    importExample(window);
    EXPECT_EQ(window.windowTitle(), "building3d.s2k" + kTitle);
    EXPECT_FALSE(window.hasUnsavedChoices());

    window.settings().ANA_TYPE = 3;
    // The setting is written through a reference, so the test asks for the new title itself.
    window.updateTitle();
    EXPECT_TRUE(window.hasUnsavedChoices());
    EXPECT_EQ(window.windowTitle(), "building3d.s2k*" + kTitle);
    // The mark depends on the values, not on whether something was touched: ANA_TYPE goes to 3 and
    // back to 1, and the asterisk disappears without saving.
    window.settings().ANA_TYPE = 1;  // back as it was: nothing to save
    window.updateTitle();
    EXPECT_EQ(window.windowTitle(), "building3d.s2k" + kTitle);

    // Choices kept in the model, such as a section's colour, count as unsaved just like the
    // analysis settings.
    window.model().SECTIONS[1].COLOR = rgb(1, 2, 3);
    window.updateTitle();
    EXPECT_EQ(window.windowTitle(), "building3d.s2k*" + kTitle);
}

TEST_F(FileCommands, SaveAsProposesTheModelsNameAndReopensEveryChoice) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    const QString model = importExample(window);
    window.settings().ANA_TYPE = 3;
    window.settings().CTRL_DISP = 0.25;
    window.model().SECTIONS[1].TY = 3;
    window.model().SECTIONS[1].COLOR = rgb(10, 20, 30);
    window.model().AREASECS[1].NON_TY = 1;
    window.viewState().DEFORM_SCALE = 50;

    // The expected proposal is the model's folder and base name with the project's suffix:
    // models/building3d.s2k gives models/building3d.kavrin.
    const QString project = qtPath(dir.file("models/building3d.kavrin"));
    prompts.saveAnswers = {qtPath(dir.file("models/building3d"))};  // the suffix is added
    window.action("SaveProject")->trigger();
    EXPECT_EQ(prompts.saveProposals, QStringList({project}));
    EXPECT_EQ(prompts.saveFilters, QStringList({"Kavrin project (*.kavrin)"}));
    EXPECT_EQ(window.projectFile(), project);
    EXPECT_EQ(window.windowTitle(), "building3d.kavrin" + kTitle);
    EXPECT_FALSE(window.hasUnsavedChoices());
    // Newest first: the project was saved after the model was imported, so it stands before it.
    EXPECT_EQ(RecentFiles().files(), QStringList({project, model}));

    // Save again: no question, the same file.
    window.settings().NUM_MODES = 4;
    window.action("SaveProject")->trigger();
    // Still one proposal: the second save wrote to the known project file without opening a
    // dialog.
    EXPECT_EQ(prompts.saveProposals.size(), 1);
    EXPECT_FALSE(window.hasUnsavedChoices());

    // A second window starts with its own settings, model and view, so the values checked below
    // can only come from the project file and the model it refers to.
    MainWindow reopened(prompts);
    ASSERT_TRUE(reopened.openFile(project));
    EXPECT_EQ(reopened.modelFile(), model);
    EXPECT_EQ(reopened.settings().ANA_TYPE, 3);
    EXPECT_EQ(reopened.settings().CTRL_DISP, 0.25);
    EXPECT_EQ(reopened.settings().NUM_MODES, 4);
    EXPECT_EQ(reopened.model().SECTIONS[1].TY, 3);
    EXPECT_EQ(reopened.model().SECTIONS[1].COLOR, rgb(10, 20, 30));
    EXPECT_EQ(reopened.model().AREASECS[1].NON_TY, 1);
    EXPECT_EQ(reopened.viewState().DEFORM_SCALE, 50);
    EXPECT_EQ(reopened.windowTitle(), "building3d.kavrin" + kTitle);
    EXPECT_EQ(reopened.statusText(5), QStringLiteral("27"));  // the frames of the model
    EXPECT_TRUE(prompts.errors.isEmpty());
    // No question means that everything in the project could be applied; otherwise a notice would
    // be recorded here, as the next test shows.
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(FileCommands, OpeningAProjectSaysWhatCouldNotBeApplied) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    importExample(window);
    const QString project = qtPath(dir.file("models/p.kavrin"));
    ASSERT_TRUE(window.saveProjectFile(project));

    // The section is renamed where it is defined and where a frame first refers to it, so the file
    // remains a valid model. The lengths 11 and 10 are those of "NAME=PBRACE" and "SEC=PBRACE". If
    // a text were not found, find() would give npos and replace() would throw.
    std::string text = test::readBytes(dir.file("models/building3d.s2k"));
    text.replace(text.find("NAME=PBRACE"), 11, "NAME=PBRACE2");
    text.replace(text.find("SEC=PBRACE"), 10, "SEC=PBRACE2");
    dir.write("models/building3d.s2k", text);

    prompts.openAnswers = {project};
    window.action("OpenProject")->trigger();
    ASSERT_EQ(prompts.questions.size(), 1);
    // The notes come in a fixed order: first that the model file changed, then the section that
    // only the project knows, then the one that only the model knows. A renamed section therefore
    // appears twice, once under each name.
    EXPECT_EQ(prompts.questions[0],
              "Not everything of p.kavrin could be applied:\nthe model file " +
                  qtPath(dir.file("models/building3d.s2k")) +
                  " changed since the project was saved: its choices were applied by name\n"
                  "section PBRACE is not in the model any more\n"
                  "section PBRACE2 is not in the project: it keeps its starting values");
    EXPECT_EQ(window.model().SECTIONS[6].NAME, "PBRACE2");
    // The notice is no refusal: the project is open and becomes the current one.
    EXPECT_EQ(window.projectFile(), project);
}

TEST_F(FileCommands, ARefusedProjectChangesNothing) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    importExample(window);
    // A value set after the import. A project applied halfway before being refused would overwrite
    // it.
    window.settings().ANA_TYPE = 4;
    // Format and version are right, so the file is accepted as a project and fails only at the
    // field "model", whose name the error must give.
    const std::string bad = dir.write("bad.kavrin",
                                      "{\"format\": \"kavrin-project\", "
                                      "\"format_version\": 1, \"model\": 7}");
    EXPECT_FALSE(window.openProjectFile(qtPath(bad)));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(prompts.errors[0], qtPath(bad) + ": model: expected an object, found the integer 7");
    EXPECT_EQ(window.settings().ANA_TYPE, 4);
    EXPECT_EQ(window.model().NFRAME(), 27);
    EXPECT_TRUE(window.projectFile().isEmpty());
}

TEST_F(FileCommands, QuittingWithUnsavedChoicesAsksFirst) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    importExample(window);
    window.settings().ANA_TYPE = 2;

    // The number is the index of the button pressed: 0 is Save, 1 is Don't Save, and -1 means that
    // the question was closed without an answer.
    prompts.choices = {-1};  // dismissed: stay
    // QWidget::close() returns false when the window refuses to close, so the same window can be
    // asked again below.
    EXPECT_FALSE(window.close());
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0],
              "The choices made on building3d.s2k are not saved in a "
              "project. Save them before quitting?");

    // Nothing has been saved as a project yet, so Save leads on to the dialog for a file name. The
    // window closes once that file is written.
    prompts.choices = {0};  // Save: asks for a name, saves, quits
    prompts.saveAnswers = {qtPath(dir.file("models/kept.kavrin"))};
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(std::filesystem::exists(dir.file("models/kept.kavrin")));

    MainWindow other(prompts);
    other.show();
    importExample(other);
    other.settings().ANA_TYPE = 5;
    prompts.choices = {1};  // Don't Save
    EXPECT_TRUE(other.close());

    MainWindow clean(prompts);  // nothing changed: no question
    clean.show();
    importExample(clean);
    // The three windows share one set of prompts, which still holds the earlier questions. So the
    // count is compared with its value just before closing, not with zero.
    const int asked = int(prompts.questions.size());
    EXPECT_TRUE(clean.close());
    EXPECT_EQ(prompts.questions.size(), asked);
}

TEST_F(FileCommands, ImportingWithUnsavedChoicesAsksFirst) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    importExample(window);
    window.settings().ANA_TYPE = 2;
    const std::string portal = test::examplePath("portal2d.s2k");

    prompts.choices = {-1};  // dismissed: nothing is asked for nor imported
    // An answer is ready for the file dialog, yet openFilters stays empty below: the question
    // comes first and its dismissal stops the import. The unused answer then serves the second
    // click.
    prompts.openAnswers = {qtPath(portal)};
    EXPECT_FALSE(window.importDialog()->importClick());
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0],
              "The choices made on building3d.s2k are not saved in a project. Save them before "
              "importing another model?");
    EXPECT_TRUE(prompts.openFilters.isEmpty());
    EXPECT_EQ(window.settings().ANA_TYPE, 2);
    EXPECT_TRUE(window.modelFile().endsWith("building3d.s2k"));

    prompts.choices = {1};  // Don't Save: the other model comes
    EXPECT_TRUE(window.importDialog()->importClick());
    EXPECT_TRUE(window.modelFile().endsWith("portal2d.s2k"));

    // Nothing unsaved: no question.
    prompts.openAnswers = {qtPath(portal)};
    EXPECT_TRUE(window.importDialog()->importClick());
    // Two questions in all, one for each of the first two clicks. The portal was just imported and
    // not changed, so the third click went straight to the file dialog.
    EXPECT_EQ(prompts.questions.size(), 2);
}

TEST_F(FileCommands, RecentListsTheLastEightAndTakesGoneFilesOff) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    const QString model = importExample(window);
    // A separate object from the window's, yet it sees the entry removed through the menu further
    // down, since the list lives in the shared settings store.
    RecentFiles recent;
    for (int k = 1; k <= 9; ++k)
        recent.add(qtPath(dir.file("gone" + std::to_string(k) + ".s2k")));
    // By now the list holds gone9 down to gone2: the model, added first by the import, and gone1
    // have dropped off the end. Adding the model again puts it at the front and pushes gone2 out,
    // leaving the model and gone9 down to gone3.
    recent.add(model);
    ASSERT_EQ(recent.files().size(), 8);
    EXPECT_EQ(recent.files().first(), model);

    window.fillRecentMenu();
    const QList<QAction*> entries = window.recentMenu()->actions();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[0]->text(), model);
    // An entry whose file is missing is a widget action holding a button, unlike the plain action
    // of a file that exists. The click therefore has to go to the button.
    auto* gone = qobject_cast<QWidgetAction*>(entries[1]);
    ASSERT_NE(gone, nullptr);
    auto* button = qobject_cast<QPushButton*>(gone->defaultWidget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), qtPath(dir.file("gone9.s2k")) + "  (not found)");

    button->click();
    EXPECT_EQ(prompts.errors,
              QStringList({qtPath(dir.file("gone9.s2k")) +
                           " is not there any more; it was taken off the list of recent files."}));
    EXPECT_EQ(recent.files().size(), 7);
    EXPECT_FALSE(recent.files().contains(qtPath(dir.file("gone9.s2k"))));

    // An entry that is there opens.
    window.model().NODES.rebuild(1);
    // The node list was just cut down, so the 20 nodes checked next can only come from reading the
    // file again.
    entries[0]->trigger();
    EXPECT_EQ(window.model().NNODE(), 20);
}

TEST_F(FileCommands, ShortcutsOfTheMainCommands) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    const std::pair<const char*, const char*> shortcuts[] = {
        {"Import", "Ctrl+O"}, {"GenerateScript", "Ctrl+G"}, {"RunOpenSees", "F5"},
        {"ZoomAll", "Home"},  {"ViewXY", "Ctrl+1"},         {"ViewXZ", "Ctrl+2"},
        {"ViewYZ", "Ctrl+3"}, {"Exit", "Ctrl+Q"},           {"SaveProject", "Ctrl+S"},
    };
    // The action's name is added to the failure message, since all rows share this one check.
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(window.action(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;

    importExample(window);
    // This one command both opens the script window and fills its memo, as the two checks below
    // show.
    window.action("GenerateScript")->trigger();
    EXPECT_TRUE(window.scriptWindow()->isVisible());
    EXPECT_EQ(window.scriptWindow()->memoLines().front(), "wipe");
}

TEST_F(FileCommands, TheScriptWindowFollowsTheModel) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    const QString model = importExample(window);
    ScriptWindow& script = *window.scriptWindow();
    ASSERT_TRUE(script.generateClick());
    EXPECT_TRUE(script.saveButton->isEnabled());

    // Another import empties the memo; Save waits for Generate.
    ASSERT_TRUE(window.importDialog()->importFile(model));
    // Even importing the same file again empties the memo, so a script can't outlive the import it
    // was generated from.
    EXPECT_TRUE(script.scriptText->toPlainText().isEmpty());
    EXPECT_FALSE(script.saveButton->isEnabled());
    ASSERT_TRUE(script.generateClick());
    EXPECT_TRUE(script.saveButton->isEnabled());

    // Save proposes the model's name with ".tcl" beside the model, then where scripts went.
    const QString saved = qtPath(dir.file("scripts/push.tcl"));
    // A folder other than the model's, so the checks below can tell whether a proposal follows the
    // model or the last saved script.
    std::filesystem::create_directories(dir.path() / "scripts");
    prompts.saveAnswers = {saved};
    ASSERT_TRUE(script.saveClick());
    EXPECT_EQ(prompts.saveProposals.back(), qtPath(dir.file("models/building3d.tcl")));
    // With no answer this save is cancelled; only the proposal matters. It combines the folder of
    // the last script with the model's name: scripts/building3d.tcl, not push.tcl.
    prompts.saveAnswers = {};
    script.saveClick();
    EXPECT_EQ(prompts.saveProposals.back(), qtPath(dir.file("scripts/building3d.tcl")));

    // Run OpenSEES starts in the folder of the script saved last, also in a later run.
    MainWindow later(prompts);
    // This window has no model and saved no script, so the folder can only come from the settings
    // store.
    later.action("RunOpenSees")->trigger();
    EXPECT_EQ(prompts.openFolders.back(), qtPath(dir.file("scripts")));
}

TEST_F(FileCommands, DialogsStartInTheFolderUsedLastForTheirKindOfFile) {
    ScriptedPrompts prompts;
    {
        MainWindow window(prompts);
        window.importDialog()->importClick();  // cancelled: no folder yet
        // A cancelled dialog leaves no folder behind, and an empty one is passed on while nothing
        // is remembered.
        EXPECT_EQ(prompts.openFolders.back(), QString());
        importExample(window);
        window.importDialog()->show();
        window.importDialog()->closeButton->click();
        EXPECT_FALSE(window.importDialog()->isVisible());
        EXPECT_EQ(window.importDialog()->closeButton->text(), QStringLiteral("Close"));
    }
    MainWindow later(prompts);  // a later run remembers
    later.importDialog()->importClick();
    EXPECT_EQ(prompts.openFolders.back(), qtPath(dir.file("models")));
    later.action("OpenProject")->trigger();
    // Importing stored the folder for models only. The project dialog keeps its own, so it must
    // not start in the models folder.
    EXPECT_EQ(prompts.openFolders.back(), QString());  // no project opened or saved yet
}

}  // namespace
}  // namespace kavrin
