// The Deformation Shape window: its controls, the three loads on the tower's OpenSees output, OK
// and Cancel, the errors, and where its file dialog opens.
#include "results/deformation_dialog.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "project/project.h"
#include "results/animation_dialog.h"
#include "results/section_results.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "tcl/script_window.h"
#include "ui/window_support.h"
#include "view/model_view_widget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::qtPath;
using test::ScriptedPrompts;

// The result is a Qt string because it serves both as a scripted file dialog answer and as the
// start of an expected error message. For example, "pushover" and "node1.out" give the fixture
// path ending in tower/pushover/node1.out.
QString towerResult(const std::string& folder, const std::string& file) {
    return qtPath(test::fixturePath("tower/" + folder + "/" + file));
}

// The main window, shown, with the tower imported and the deformation window open.
struct TowerWindow {
    // Declared before the window, which goes on using it after construction: the tests change its
    // answers later. Members are built in this order and destroyed in reverse, so the prompts
    // outlive the window.
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    // Fetched once and kept while the dialog is hidden and reopened, so the tests depend on the
    // main window handing out one lasting dialog, not a new one per opening.
    DeformationDialog* dialog = window.deformationDialog();

    TowerWindow() {
        window.show();
        // EXPECT rather than ASSERT, since gtest's fatal assertions return from the function and
        // cannot be used in a constructor. A failed import is therefore reported, but the test
        // body still runs.
        EXPECT_TRUE(
            window.importDialog()->importFile(qtPath(test::fixturePath("tower/tower.s2k"))));
        window.action("Deformation")->trigger();
    }
};

// Texts are gathered in index order, so comparing the list also checks the order, which matters
// because other tests choose entries by index.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int k = 0; k < box->count(); ++k)
        items.append(box->itemText(k));
    return items;
}

TEST(DeformationDialog, StartsWithItsControls) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // Nothing has been imported and the main window is not shown, so the dialog has to open
    // without a model. TowerWindow covers the case with one.
    window.action("Deformation")->trigger();
    DeformationDialog* dialog = window.deformationDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Deformation Shape"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());

    const std::pair<QPushButton*, const char*> buttons[] = {
        {dialog->loadNodeButton, "Load Node Deform Data"},
        {dialog->loadSectionButton, "Load Sec Deform Data"},
        {dialog->loadModeShapeButton, "Load Model Shape"},
        {dialog->okButton, "OK"},
        {dialog->cancelButton, "Cancel"}};
    for (auto [button, caption] : buttons)
        EXPECT_EQ(button->text(), QLatin1String(caption));
    // The second of each pair is the text expected before anything is typed. The object name is
    // printed on failure because the loop alone would not tell which field was wrong.
    const std::pair<QLineEdit*, const char*> edits[] = {{dialog->scaleEdit, "1"},
                                                        {dialog->stepEdit, ""},  // the last step
                                                        {dialog->maxValueEdit, "0.0001"},
                                                        {dialog->minValueEdit, "-0.0001"},
                                                        {dialog->modeEdit, "1"}};
    for (auto [edit, text] : edits)
        EXPECT_EQ(edit->text(), QLatin1String(text)) << edit->objectName().toStdString();
    EXPECT_EQ(itemsOf(dialog->fileLayoutList), QStringList({"Several Files", "Single File"}));
    EXPECT_EQ(dialog->fileLayoutList->currentIndex(), 0);
    EXPECT_EQ(itemsOf(dialog->deformationList),
              QStringList({"Axial Strain", "Curvature Kz", "Curvature Ky"}));
    EXPECT_EQ(dialog->deformationList->currentIndex(), 0);

    // findChildren searches all descendants, and the tests ask only whether a caption is present,
    // so the layout may change freely. "Load Step" is both a group title and a label and is looked
    // for in each list.
    QStringList groups, labels;
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>())
        groups.append(group->title());
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.append(label->text());
    for (const char* title : {"Load Step", "Disp Scaling", "Modal Shape", "Section Deformation"})
        EXPECT_TRUE(groups.contains(QLatin1String(title))) << title;
    for (const char* label : {"File Import Type", "Load Step", "Scaling Factor", "Mode Num",
                              "Deformation", "Max Value", "Min Value"})
        EXPECT_TRUE(labels.contains(QLatin1String(label))) << label;

    // The legend: red at the left (min) to magenta at the right (max).
    EXPECT_EQ(dialog->legendImage->size(), QSize(155, 40));
    // Sampled 10 pixels from the left edge, near the middle and 10 from the right edge (155 -
    // 145), which pins the direction of the colour scale as well as its ends.
    const QImage legend = dialog->legendImage->pixmap().toImage();
    EXPECT_EQ(legend.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(legend.pixelColor(80, 10), QColor(0, 255, 255));
    EXPECT_EQ(legend.pixelColor(145, 10), QColor(255, 0, 255));
}

TEST(DeformationDialog, LoadsThePushoverAndOkDrawsItMagnified) {
    TowerWindow t;
    // The file layout is still "Several Files", so the picked file stands for its whole set:
    // picking node1.out here and node0.out in other tests gives the same value at node 142 for
    // step 200.
    t.prompts.openAnswers = {towerResult("pushover", "node1.out")};
    t.dialog->stepEdit->setText("200");
    EXPECT_TRUE(t.dialog->loadNodeClick());
    EXPECT_EQ(t.dialog->RESULT_STEP, 200);
    // The load writes the displacements into the model at once. The view state is a separate
    // matter, and the check of DEFORM_SCALE below shows it waits for OK.
    EXPECT_EQ(t.window.model().NODES[142].MX, 50);
    // The prompts record one filter per file dialog opened, so this comparison also shows that
    // exactly one was opened.
    EXPECT_EQ(t.prompts.openFilters, QStringList({QString()}));  // no filter
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 0);             // nothing applied until OK

    t.dialog->scaleEdit->setText("20");
    // The two limits differ in size as well as in sign, so swapping them or mirroring one from the
    // other would fail the checks after OK.
    t.dialog->maxValueEdit->setText("0.002");
    t.dialog->minValueEdit->setText("-0.003");
    EXPECT_TRUE(t.dialog->okClick());
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 20);
    EXPECT_EQ(t.window.viewState().SECDEF_MAX, 0.002);
    EXPECT_EQ(t.window.viewState().SECDEF_MIN, -0.003);
    EXPECT_FALSE(t.dialog->isVisible());
    EXPECT_TRUE(t.prompts.errors.isEmpty()) << t.prompts.errors.join("\n").toStdString();
}

TEST(DeformationDialog, TheLastStepByDefaultAndHowManyTheFilesHold) {
    TowerWindow t;
    EXPECT_EQ(t.dialog->stepEdit->placeholderText(), QStringLiteral("last"));
    EXPECT_EQ(t.dialog->stepsLabel->text(), QStringLiteral("empty: the last step"));
    t.prompts.openAnswers = {towerResult("pushover", "node1.out")};
    ASSERT_TRUE(t.dialog->loadNodeClick());
    // The step field is empty, yet RESULT_STEP holds the number actually read, 200, rather than a
    // marker for "last".
    EXPECT_EQ(t.dialog->RESULT_STEP, 200);
    EXPECT_EQ(t.window.model().NODES[142].MX, 50);
    EXPECT_EQ(t.dialog->stepsLabel->text(), QStringLiteral("step 200 of the 200 the files hold"));

    // OK with the field empty stays on the last step; a step typed is read again from the files.
    ASSERT_TRUE(t.dialog->okClick());
    EXPECT_EQ(t.window.model().NODES[142].MX, 50);
    // The first OK has already hidden the window and no further file answer is scripted, so step
    // 100 can come only from the files remembered from the load. okClick works on the hidden
    // window because it is called directly.
    t.dialog->stepEdit->setText("100");
    ASSERT_TRUE(t.dialog->okClick());
    EXPECT_EQ(t.dialog->RESULT_STEP, 100);
    EXPECT_EQ(t.dialog->stepsLabel->text(), QStringLiteral("step 100 of the 200 the files hold"));
    EXPECT_TRUE(t.prompts.errors.isEmpty()) << t.prompts.errors.join("\n").toStdString();
}

TEST(DeformationDialog, SectionLoadShowsTheRangeOfTheLoadedValues) {
    TowerWindow t;
    // The section loader takes these settings along with the model, as the direct call to
    // LOAD_SECTION_DEFORM in a later test shows, so the value is set before the load.
    t.window.settings().REC_SEC_DEFORM = -1;
    t.prompts.openAnswers = {towerResult("pushover", "ele3_secn.out")};
    t.dialog->stepEdit->setText("200");
    // The list must be set before the load, which reads the quantity chosen at that moment. Index
    // 1 is "Curvature Kz".
    t.dialog->deformationList->setCurrentIndex(1);  // curvature about z
    EXPECT_TRUE(t.dialog->loadSectionClick());
    // The load replaces the default limits of 0.0001 and -0.0001. Frame 1 reaches only 6.93434e-08
    // in size, about a fifth of this limit, so the range covers more than that one frame.
    EXPECT_EQ(t.dialog->maxValueEdit->text(), QStringLiteral("3.57172E-7"));
    EXPECT_EQ(t.dialog->minValueEdit->text(), QStringLiteral("-3.57172E-7"));
    EXPECT_EQ(t.window.model().FRAMES[1].FI, 3.46717e-08);
    EXPECT_EQ(t.window.model().FRAMES[1].FJ, -6.93434e-08);
    // OK spans the colours over exactly that range.
    EXPECT_TRUE(t.dialog->okClick());
    // The limits travel through the text of the two fields, so this exact comparison also checks
    // that the printed form reads back to the same number.
    EXPECT_EQ(t.window.viewState().SECDEF_MAX, 3.57172e-7);
    EXPECT_EQ(t.window.viewState().SECDEF_MIN, -3.57172e-7);
}

TEST(DeformationDialog, ModeShapeOfTheNumberedModeOrOfThePickedFile) {
    TowerWindow t;
    // The picked name says nothing about a mode. With "Several Files" the number in "Mode Num"
    // decides which shape is read, here mode 2.
    t.prompts.openAnswers = {towerResult("modal", "Periods.txt")};
    t.dialog->modeEdit->setText("2");
    EXPECT_TRUE(t.dialog->loadModeShapeClick());
    EXPECT_EQ(t.window.model().NODES[142].MX, 0.0751819);

    // Single file: the picked file itself, whatever "Mode Num" holds.
    test::TempDir dir;
    // One leading value, then three for each of the 142 nodes: 1 + 3 * 142 = 427 values. If the
    // leading value were taken as data, everything would shift by one and node 142 would get 3 1 2
    // instead of 1 2 3.
    std::string line = "0";
    for (int n = 1; n <= 142; ++n)
        line += " 1 2 3";
    t.prompts.openAnswers = {qtPath(dir.write("shape.out", line + "\n"))};
    t.dialog->fileLayoutList->setCurrentIndex(1);
    // Text that cannot be parsed shows that the field is not even read in this layout: the load
    // still succeeds.
    t.dialog->modeEdit->setText("not a number");
    EXPECT_TRUE(t.dialog->loadModeShapeClick());
    EXPECT_EQ(t.window.model().NODES[142].MX, 1);
    EXPECT_EQ(t.window.model().NODES[142].MZ, 3);
}

TEST(DeformationDialog, ErrorsNameTheFileAndTheLineAndCancelChangesNothing) {
    TowerWindow t;
    // Not a number: no file dialog.
    t.dialog->stepEdit->setText("two");
    // The step is checked before the file dialog opens, so the user is not asked for a file that
    // could not be used. The empty list of filters confirms that no dialog appeared.
    EXPECT_FALSE(t.dialog->loadNodeClick());
    EXPECT_EQ(t.prompts.errors, QStringList({"'two' is not a valid integer value"}));
    EXPECT_TRUE(t.prompts.openFilters.isEmpty());
    t.dialog->stepEdit->setText("0");
    EXPECT_FALSE(t.dialog->loadSectionClick());
    EXPECT_EQ(t.prompts.errors.last(), QStringLiteral("Load Step must be 1 or more, not 0"));
    EXPECT_TRUE(t.prompts.openFilters.isEmpty());

    // A step beyond the end of the files.
    t.dialog->stepEdit->setText("201");
    t.prompts.openAnswers = {towerResult("pushover", "node0.out")};
    EXPECT_FALSE(t.dialog->loadNodeClick());
    EXPECT_EQ(t.prompts.errors.last(), towerResult("pushover", "node0.out") +
                                           ": line 201: step 201 was asked for; the file has "
                                           "200 steps");

    // The file dialog cancelled: nothing read.
    t.dialog->stepEdit->setText("5");
    // The one scripted answer was used up by the load above, so this dialog counts as cancelled.
    // The step is taken over before the dialog opens, hence RESULT_STEP is 5 although nothing was
    // read.
    EXPECT_FALSE(t.dialog->loadNodeClick());
    EXPECT_EQ(t.dialog->RESULT_STEP, 5);
    // Still the three errors from above: cancelling is not reported as one. The zero at node 142
    // shows that the failed load of step 201 left the model alone too.
    EXPECT_EQ(t.prompts.errors.size(), 3);
    EXPECT_EQ(t.window.model().NODES[142].MX, 0);

    // OK takes nothing when a field is not a number.
    t.dialog->maxValueEdit->setText("0.5");
    t.dialog->minValueEdit->setText("-0.5");
    // Only the scale is wrong; both limits are valid. That SECDEF_MAX stays at 0.0001 shows that
    // OK reads all the fields before it applies the first of them.
    t.dialog->scaleEdit->setText("ten");
    EXPECT_FALSE(t.dialog->okClick());
    EXPECT_EQ(t.prompts.errors.last(), QStringLiteral("'ten' is not a valid floating point value"));
    EXPECT_EQ(t.window.viewState().SECDEF_MAX, 0.0001);
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 0);
    EXPECT_TRUE(t.dialog->isVisible());

    t.dialog->cancelClick();
    EXPECT_FALSE(t.dialog->isVisible());
    // The fields keep what was typed.
    t.window.action("Deformation")->trigger();
    // Cancel hides the window without resetting it, so even text that OK refused is there on
    // reopening.
    EXPECT_EQ(t.dialog->scaleEdit->text(), QStringLiteral("ten"));
}

TEST(DeformationDialog, FileDialogOpensInTheFolderOfTheLastScriptSaved) {
    TowerWindow t;
    t.prompts.openAnswers = {QString()};
    // The result is ignored: the call serves only to make the prompts record the folder in which
    // the file dialog starts.
    t.dialog->loadNodeClick();
    EXPECT_EQ(t.prompts.openFolders, QStringList({QString()}));  // no script yet

    test::TempDir dir;
    ScriptWindow* script = t.window.scriptWindow();
    t.window.action("ScriptFile")->trigger();
    ASSERT_TRUE(script->generateClick());
    // generateClick returns while the script window is still being filled, so the test waits for
    // the end before it saves.
    ASSERT_TRUE(test::waitUntil([&] { return !script->isFilling(); }));
    t.prompts.saveAnswers = {qtPath(dir.file("tower.tcl"))};
    // Saving is what sets the starting folder for the result windows; generating the script has no
    // path to offer yet.
    ASSERT_TRUE(script->saveClick());
    // Every result window starts there (the dialogs are cancelled: only the folder counts).
    t.dialog->loadSectionClick();
    t.window.animationDialog()->loadClick();
    const QString folder = qtPath(dir.path().string());
    // The first entry belongs to the load made before any script was saved, so mid(1) leaves the
    // section load and the animation load.
    EXPECT_EQ(t.prompts.openFolders.mid(1), QStringList({folder, folder}));
}

TEST(DeformationDialog, OkShowsTheStepAndTheModeTheFieldsName) {
    TowerWindow t;
    t.window.settings().REC_SEC_DEFORM = -1;
    // Answers are used in order: the node load takes the first, the section load the second.
    t.prompts.openAnswers = {towerResult("pushover", "node0.out"),
                             towerResult("pushover", "ele1_secs.out")};
    t.dialog->stepEdit->setText("100");
    ASSERT_TRUE(t.dialog->loadNodeClick());
    t.dialog->deformationList->setCurrentIndex(1);
    ASSERT_TRUE(t.dialog->loadSectionClick());
    // The curvatures of every frame at a step, read on their own.
    auto curvaturesAt = [&](int step) {
        // A copy of the model, so that reading another step for comparison leaves the one on show
        // untouched. Frames are numbered from 1, hence the loop bounds.
        Model model = t.window.model();
        LOAD_SECTION_DEFORM(model, t.window.settings(),
                            localPath(towerResult("pushover", "ele1_secs.out")), CURVATURE_KZ,
                            step);
        std::vector<double> values;
        for (int f = 1; f <= model.NFRAME(); ++f)
            values.push_back(model.FRAMES[f].FI);
        return values;
    };
    auto curvaturesShown = [&] {
        std::vector<double> values;
        for (int f = 1; f <= t.window.model().NFRAME(); ++f)
            values.push_back(t.window.model().FRAMES[f].FI);
        return values;
    };
    ASSERT_EQ(curvaturesShown(), curvaturesAt(100));
    // A guard for the test itself: if both steps held equal curvatures, the check after OK would
    // pass even when nothing had been read again.
    ASSERT_NE(curvaturesAt(100), curvaturesAt(200));
    // Another step typed after the loads: OK reads it from the files loaded last.
    t.dialog->stepEdit->setText("200");
    t.dialog->scaleEdit->setText("5");
    // One OK refreshes both kinds of result, the node displacements and the section curvatures,
    // since each load remembers its own file.
    ASSERT_TRUE(t.dialog->okClick()) << t.prompts.errors.join("\n").toStdString();
    EXPECT_EQ(t.window.model().NODES[142].MX, 50);
    EXPECT_EQ(curvaturesShown(), curvaturesAt(200));
    EXPECT_EQ(t.dialog->RESULT_STEP, 200);
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 5);
    EXPECT_EQ(t.prompts.openFilters.size(), 2);  // no file dialog for OK

    // A mode shape loaded last: OK shows the mode "Mode Num" names.
    t.window.action("Deformation")->trigger();
    t.prompts.openAnswers = {towerResult("modal", "Periods.txt")};
    t.dialog->modeEdit->setText("1");
    // Mode 1 is loaded and mode 2 is typed afterwards, so the value below, the same as when mode 2
    // is loaded directly, can come only from OK reading again.
    ASSERT_TRUE(t.dialog->loadModeShapeClick());
    t.dialog->modeEdit->setText("2");
    ASSERT_TRUE(t.dialog->okClick());
    EXPECT_EQ(t.window.model().NODES[142].MX, 0.0751819);

    // A step the files do not have: the error, and nothing applied.
    t.window.action("Deformation")->trigger();
    t.prompts.openAnswers = {towerResult("pushover", "node0.out")};
    // The step field still holds 200, so this load succeeds. It is needed because a mode shape was
    // loaded last, and OK would otherwise follow "Mode Num" instead of the step.
    ASSERT_TRUE(t.dialog->loadNodeClick());
    t.dialog->stepEdit->setText("201");
    t.dialog->scaleEdit->setText("9");
    EXPECT_FALSE(t.dialog->okClick());
    EXPECT_EQ(t.prompts.errors.last(), towerResult("pushover", "node0.out") +
                                           ": line 201: step 201 was asked for; the file has "
                                           "200 steps");
    // The scale stays at 5 although 9 was typed and is valid: OK reads the files first and applies
    // the fields only when that succeeds.
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 5);
    EXPECT_TRUE(t.dialog->isVisible());
}

TEST(DeformationDialog, ModesAreNumberedFromOne) {
    TowerWindow t;
    // Zero and a negative number are both whole numbers, so they pass the parsing and have to be
    // stopped by the range check, before the file dialog opens.
    for (const char* mode : {"0", "-2"}) {
        t.dialog->modeEdit->setText(QLatin1String(mode));
        EXPECT_FALSE(t.dialog->loadModeShapeClick());
        EXPECT_EQ(t.prompts.errors.last(),
                  QStringLiteral("Mode Num must be 1 or more, not %1: modes are numbered from 1")
                      .arg(QLatin1String(mode)));
    }
    EXPECT_TRUE(t.prompts.openFilters.isEmpty());  // no file dialog
}

TEST(DeformationDialog, ShowsTheMagnificationAndRangeInForce) {
    TowerWindow t;
    // Hidden first, so that the action below really reopens the window; that is when the fields
    // must take the values in force.
    t.dialog->hide();
    // A project brings its own magnification and colour range.
    test::TempDir dir;
    const std::string model =
        dir.write("tower.s2k", test::readBytes(test::fixturePath("tower/tower.s2k")));
    const std::string project = dir.file("tower.kavrin");
    // The project file is written directly, without going through a window, with a scale of 25 and
    // limits 0.002 and -0.003. None equals a default, so the fields can have them only from the
    // project.
    writeProjectFile(project, captureProject(t.window.model(), t.window.settings(),
                                             ResultDisplay{25, 0.002, -0.003, {}, {}}, model, project));
    ASSERT_TRUE(t.window.openProjectFile(qtPath(project)));
    t.window.action("Deformation")->trigger();
    EXPECT_EQ(t.dialog->scaleEdit->text(), QStringLiteral("25"));
    EXPECT_EQ(t.dialog->maxValueEdit->text(), QStringLiteral("0.002"));
    EXPECT_EQ(t.dialog->minValueEdit->text(), QStringLiteral("-0.003"));
    // OK keeps them.
    ASSERT_TRUE(t.dialog->okClick());
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 25);
    EXPECT_EQ(t.window.viewState().SECDEF_MAX, 0.002);
    EXPECT_EQ(t.window.viewState().SECDEF_MIN, -0.003);
}

TEST(DeformationDialog, OkRedrawsTheViewDeformed) {
    TowerWindow t;
    // The condition is never met, so this is a plain pause that lets pending events run. Without
    // it, a late layout or first paint could change the picture and pass for the effect of OK.
    test::waitUntil([] { return false; }, 200);  // shown, laid out and drawn
    // A copy, because the surface is drawn again later and the comparison needs the picture as it
    // was.
    const QImage before = t.window.drawingSurface()->surface().copy();
    ASSERT_FALSE(before.isNull());
    t.prompts.openAnswers = {towerResult("pushover", "node0.out")};
    t.dialog->stepEdit->setText("200");
    ASSERT_TRUE(t.dialog->loadNodeClick());
    ASSERT_TRUE(t.dialog->okClick());
    // The view repaints some time after okClick returns, so the test waits for the picture to
    // change instead of comparing at once.
    ASSERT_TRUE(test::waitUntil([&] { return t.window.drawingSurface()->surface() != before; }));
    // Clear Results: undeformed again although the magnification stays.
    t.window.action("ClearResults")->trigger();
    // The scale is 1, not 0, so the return to the first picture must come from the displacements
    // being cleared and not from a zero magnification.
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 1);
    ASSERT_TRUE(test::waitUntil([&] { return t.window.drawingSurface()->surface() == before; }));
}

}  // namespace
}  // namespace kavrin
