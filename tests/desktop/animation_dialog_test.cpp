// The Animation window: its controls, the load of the tower's time history, run and stop on the
// main window's timer, and what a tick draws.
#include "results/animation_dialog.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "view/model_view_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace kavrin {
namespace {

using test::qtPath;
using test::ScriptedPrompts;

// The main window, shown, with the tower imported and the animation window open.
struct TowerWindow {
    // The window is built with a reference to the prompts, so they are declared first and
    // destroyed last. The dialog, the state and the timer belong to the window and are only
    // borrowed here.
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    AnimationDialog* dialog = window.animationDialog();
    AnimationState& animation = window.animationState();
    QTimer& timer = window.animationTimer();

    TowerWindow() {
        window.show();
        EXPECT_TRUE(
            window.importDialog()->importFile(qtPath(test::fixturePath("tower/tower.s2k"))));
        window.action("Animation")->trigger();
    }
    // Runs before the members are destroyed, so no tick can arrive while the window is being taken
    // down, even when a test ends in the middle of a playback.
    ~TowerWindow() { timer.stop(); }

    // Takes the number of steps as the text a user would type, so wrong input can be tried as
    // well. The answer for the file prompt has to be set before the click, which asks for it.
    bool loadTimeHistory(const char* nstep) {
        dialog->stepsEdit->setText(QLatin1String(nstep));
        prompts.openAnswers = {qtPath(test::fixturePath("tower/time-history/node1.out"))};
        return dialog->loadClick();
    }
    // This is the live image of the view, which the next drawing changes. A test that wants to
    // compare frames has to take a copy.
    const QImage& surface() { return window.drawingSurface()->surface(); }
};

TEST(AnimationDialog, StartsWithItsControls) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.action("Animation")->trigger();
    AnimationDialog* dialog = window.animationDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Animation"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->stepsEdit->text(), QString());  // every step of the files
    EXPECT_EQ(dialog->stepsEdit->placeholderText(), QStringLiteral("all"));
    EXPECT_EQ(dialog->scaleEdit->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog->fileLayoutList->count(), 2);
    EXPECT_EQ(dialog->fileLayoutList->itemText(0), QStringLiteral("Several Files"));
    EXPECT_EQ(dialog->fileLayoutList->itemText(1), QStringLiteral("Single File"));
    EXPECT_EQ(dialog->loadButton->text(), QStringLiteral("LOAD DISP DATA"));
    EXPECT_EQ(dialog->runButton->text(), QStringLiteral("Run Animation / Stop Animation"));
    EXPECT_EQ(dialog->closeButton->text(), QStringLiteral("CLOSE"));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.append(label->text());
    // The labels are compared in the order in which they were added to the dialog, so moving one
    // in the code changes this list.
    EXPECT_EQ(labels, QStringList({"No steps loaded yet.", "Nstep", "Scale", "File Import Type"}));
    // The timer: 10 ms, stopped, all steps zero.
    EXPECT_EQ(window.animationTimer().interval(), 10);
    EXPECT_FALSE(window.animationTimer().isActive());
    EXPECT_EQ(window.animationState().ANIM_NSTEP, 0);
}

TEST(AnimationDialog, PlaysTheThousandStepsOfTheTimeHistory) {
    TowerWindow t;
    ASSERT_TRUE(t.loadTimeHistory("1000"));
    EXPECT_EQ(t.animation.ANIM_NSTEP, 1000);
    EXPECT_EQ(t.animation.ANIM_SCALE, 100);
    // The last step and the last node of the tower are read, which a load that stops early or
    // shifts the columns would not get right.
    EXPECT_EQ(t.animation.history.at(1000, 142)[0], 0.13409);
    EXPECT_FALSE(t.timer.isActive());  // nothing drawn yet

    // The first painting has to be over before the copy is taken; otherwise the still picture
    // would be empty and any drawing at all would pass for movement.
    ASSERT_TRUE(test::waitUntil([&] { return !t.surface().isNull(); }));
    const QImage still = t.surface().copy();
    // One button starts and stops: this click starts the timer, and the same call further down
    // stops it.
    EXPECT_TRUE(t.dialog->runClick());
    EXPECT_TRUE(t.timer.isActive());
    ASSERT_TRUE(test::waitUntil([&] { return t.animation.ANIM_STEP >= 3; }));
    // The animation plays at its own scale: the Deformation window's stays, as projects save it.
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 0);
    ASSERT_TRUE(test::waitUntil([&] { return t.surface() != still; }));

    // Stop: the view keeps the last frame.
    EXPECT_TRUE(t.dialog->runClick());
    EXPECT_FALSE(t.timer.isActive());
    const QImage last = t.surface().copy();
    const int step = t.animation.ANIM_STEP;
    // The condition is never met, so this just lets events run for 100 ms, enough for about ten
    // ticks if the timer were still going.
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(t.surface(), last);
    EXPECT_EQ(t.animation.ANIM_STEP, step);
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 0);

    // A new scale, run: from step 2 on with the new magnification, without reloading.
    t.dialog->scaleEdit->setText("500");
    EXPECT_TRUE(t.dialog->runClick());
    // A run begins by putting the step back to 1, and the first tick then moves on to step 2.
    EXPECT_EQ(t.animation.ANIM_STEP, 1);
    ASSERT_TRUE(test::waitUntil([&] { return t.animation.ANIM_STEP >= 2; }));
    EXPECT_EQ(t.animation.ANIM_SCALE, 500);
    EXPECT_EQ(t.window.viewState().DEFORM_SCALE, 0);

    EXPECT_TRUE(t.prompts.errors.isEmpty()) << t.prompts.errors.join("\n").toStdString();
}

TEST(AnimationDialog, ClosingItClearingResultsOrImportingStopsThePlayback) {
    TowerWindow t;
    ASSERT_TRUE(t.loadTimeHistory("50"));
    // The import has to come last. The steps are loaded only once, and each round needs them to
    // start playing; the first three stops leave them in place, while an import brings a model
    // that has none.
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"CLOSE", [&] { t.dialog->closeClick(); }},
        {"the close box", [&] { t.dialog->close(); }},
        {"Clear Results", [&] { t.window.action("ClearResults")->trigger(); }},
        {"an import",
         [&] {
             // Inside a lambda this assertion leaves only the lambda, not the test; the check of
             // the timer after it still runs.
             ASSERT_TRUE(
                 t.window.importDialog()->importFile(qtPath(test::fixturePath("tower/tower.s2k"))));
         }},
    };
    for (const auto& [what, stop] : stops) {
        SCOPED_TRACE(what);
        // Some of the stops close the window, so each round opens it again.
        t.window.action("Animation")->trigger();
        ASSERT_TRUE(t.dialog->runClick());
        ASSERT_TRUE(t.timer.isActive());
        stop();
        EXPECT_FALSE(t.timer.isActive());
    }
    EXPECT_TRUE(t.prompts.errors.isEmpty()) << t.prompts.errors.join("\n").toStdString();
}

TEST(AnimationDialog, TheFilesStepsAreLoadedByDefaultAndCounted) {
    // A file of 244 steps: all of them, not a hundred.
    TowerWindow t;
    test::TempDir dir;
    for (const char* file : {"node0.out", "node1.out"}) {
        const std::string whole = test::readBytes(test::fixturePath("tower/time-history/") + file);
        size_t end = 0;
        for (int k = 0; k < 244; ++k)
            end = whole.find('\n', end) + 1;
        dir.write(file, whole.substr(0, end));
    }
    t.prompts.openAnswers = {qtPath(dir.file("node0.out"))};
    // The steps field was left empty, which stands for all the steps there are.
    ASSERT_TRUE(t.dialog->loadClick());
    EXPECT_EQ(t.animation.ANIM_NSTEP, 244);
    EXPECT_EQ(t.animation.history.steps(), 244);
    EXPECT_EQ(t.dialog->loadedLabel->text(), QStringLiteral("244 steps of node0.out loaded."));
    EXPECT_TRUE(t.prompts.errors.isEmpty()) << t.prompts.errors.join("\n").toStdString();
}

TEST(AnimationDialog, RunBeforeAnyLoadSaysWhatToDo) {
    // At start, and after an import, whose model has no steps.
    TowerWindow t;
    const QString what = QStringLiteral(
        "There is nothing to play yet: press LOAD DISP DATA and "
        "pick a node file OpenSees wrote, then Run Animation.");
    EXPECT_FALSE(t.dialog->runClick());
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_EQ(t.prompts.errors, QStringList{what});
    ASSERT_TRUE(t.loadTimeHistory("50"));
    ASSERT_TRUE(t.window.importDialog()->importFile(qtPath(test::examplePath("portal2d.s2k"))));
    // The import replaces the model, and steps loaded for the tower would not fit the nodes of the
    // portal, so the label goes back to its first text.
    EXPECT_EQ(t.dialog->loadedLabel->text(), QStringLiteral("No steps loaded yet."));
    EXPECT_FALSE(t.dialog->runClick());
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_EQ(t.prompts.errors, QStringList({what, what}));
}

TEST(AnimationDialog, FieldsThatAreNotNumbersStopTheCommand) {
    TowerWindow t;
    ASSERT_TRUE(t.loadTimeHistory("20"));

    t.dialog->stepsEdit->setText("many");
    EXPECT_FALSE(t.dialog->loadClick());
    EXPECT_EQ(t.prompts.errors.last(), QStringLiteral("'many' is not a valid integer value"));
    t.dialog->stepsEdit->setText("-5");
    EXPECT_FALSE(t.dialog->loadClick());
    EXPECT_EQ(t.prompts.errors.last(), QStringLiteral("Nstep must be 0 or more, not -5"));
    // Both refusals came before the old steps were touched, so the 20 of the first load can still
    // be played.
    EXPECT_EQ(t.animation.ANIM_NSTEP, 20);  // nothing changed

    // A bad scale stops the load before anything changes, and the run before the timer.
    t.dialog->stepsEdit->setText("30");
    t.dialog->scaleEdit->setText("big");
    EXPECT_FALSE(t.dialog->loadClick());
    EXPECT_EQ(t.prompts.errors.last(), QStringLiteral("'big' is not a valid floating point value"));
    EXPECT_EQ(t.animation.ANIM_NSTEP, 20);
    EXPECT_EQ(t.animation.history.steps(), 20);
    // A step other than 1 is put in so that the reset can be seen: the run goes back to step 1
    // first and only then refuses the scale.
    t.animation.ANIM_STEP = 7;
    EXPECT_FALSE(t.dialog->runClick());
    EXPECT_EQ(t.animation.ANIM_STEP, 1);
    EXPECT_FALSE(t.timer.isActive());
    // The three refused loads checked their fields before asking for a file, so the user never
    // picks one in vain.
    EXPECT_EQ(t.prompts.openFilters.size(), 1);  // only the first load asked for a file
}

}  // namespace
}  // namespace kavrin
