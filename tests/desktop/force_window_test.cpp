// The Force window (Post > Force): its controls, OK drawing the diagram on the model view, the
// errors that change nothing, Clear, and the choices kept in projects.
#include "results/force_window.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "results/deformation_dialog.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "view/force_layer.h"
#include "view/model_view_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace kavrin {
namespace {

using test::qtPath;
using test::ScriptedPrompts;

// A beam along X (frame 1, section BEAM) and a column (frame 2, section ECOL) from a fixed joint.
const char* const kModel = R"(SYSTEM
  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N

JOINT
  1  X=0  Y=0  Z=0
  2  X=3000  Y=0  Z=0
  3  X=0  Y=0  Z=3000

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3

MATERIAL
  NAME=STEEL  IDES=S  M=7.85E-09  W=7.7E-05
    T=0  E=200000  U=.3  A=1.2E-05

FRAME SECTION
  NAME=BEAM  MAT=STEEL  SH=R  T=300,200
  NAME=ECOL  MAT=STEEL  SH=R  T=300,300

FRAME
  1  J=1,2  SEC=BEAM  NSEG=3  ANG=0
  2  J=1,3  SEC=ECOL  NSEG=3  ANG=0

END
)";

// Two steps of end forces: frame f's values are f times 1..12, times the step.
std::string forceFile() {
    // Each line holds the step number and then 12 values per frame, 1 + 2 * 12 = 25 in all. The
    // seventh value of frame 2 in step 2 is 2 * 2 * 7 = 28, so nearly every expected figure below
    // can be worked out by hand.
    std::string text;
    for (int step = 1; step <= 2; ++step) {
        text += std::to_string(step);
        for (int f = 1; f <= 2; ++f)
            for (int k = 1; k <= 12; ++k)
                text += " " + std::to_string(step * f * k);
        text += "\n";
    }
    return text;
}

// The main window, shown, with the model imported, its results beside it, and the Force window
// open.
struct ForceSetup {
    // The folder and the prompts come before the window, so they are destroyed after it and remain
    // valid for as long as the window may use them.
    test::TempDir dir;
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    ForceWindow* force = nullptr;

    ForceSetup() {
        const std::string model = dir.write("frames.s2k", kModel);
        // The results lie in the same folder as the model, which the project test relies on when
        // it expects the folder to be stored as ".".
        dir.write("ele1.out", forceFile());
        window.show();
        EXPECT_TRUE(window.importDialog()->importFile(qtPath(model)));
        window.action("Force")->trigger();
        force = window.forceWindow();
        // chooseFolder asks for a file and keeps the folder it lies in, so the answer is a result
        // file and not a directory. It has to be set before the call.
        prompts.openAnswers = {qtPath(dir.file("ele1.out"))};
        EXPECT_TRUE(force->chooseFolder());
    }
    // A plain pointer that owns nothing; null means no diagram is drawn. Fetch it again after each
    // OK or Clear, as the view state may have let go of the earlier one.
    const ForceDiagram* diagram() { return window.viewState().FORCE_DIAGRAM.get(); }
};

TEST(ForceWindow, OpensModelessWithItsChoices) {
    ForceSetup s;
    EXPECT_TRUE(s.force->isVisible());
    EXPECT_FALSE(s.force->isModal());
    EXPECT_EQ(s.force->windowTitle(), QStringLiteral("Force"));
    QStringList components;
    for (int k = 0; k < s.force->componentBox->count(); ++k)
        components.append(s.force->componentBox->itemText(k));
    EXPECT_EQ(components,
              QStringList({"N (axial, along 1)", "Vy (shear along -3)", "Vz (shear along 2)",
                           "T (torsion, about 1)", "My (moment about -3)", "Mz (moment about 2)"}));
    EXPECT_EQ(s.force->componentBox->currentIndex(), FORCE_MY);
    EXPECT_EQ(s.force->stepEdit->text(), QString());  // the last step
    EXPECT_EQ(s.force->scaleEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(s.force->framesBox->currentIndex(), FORCE_FRAMES_ALL);
    // The section list is filled from the model at once, with BEAM and ECOL, but stays disabled
    // until the frames choice is set to one section.
    EXPECT_FALSE(s.force->sectionBox->isEnabled());
    EXPECT_EQ(s.force->sectionBox->count(), 2);
    EXPECT_EQ(s.force->folderEdit->text(), qtPath(s.dir.path().string()));
    EXPECT_EQ(s.force->pickedLabel->text(), QStringLiteral("no frame picked"));
}

TEST(ForceWindow, OkDrawsTheDiagramOfTheChosenStepAndKeepsTheChoices) {
    ForceSetup s;
    test::waitUntil([] { return false; }, 200);  // shown, laid out and drawn
    // Taken after the pause, with no diagram drawn and no frame picked. The end of the test must
    // come back to exactly this picture.
    const QImage before = s.window.drawingSurface()->surface().copy();
    s.force->componentBox->setCurrentIndex(FORCE_N);
    s.force->stepEdit->setText("1");
    ASSERT_TRUE(s.force->OKClick()) << s.prompts.errors.join("\n").toStdString();
    ASSERT_NE(s.diagram(), nullptr);
    ASSERT_EQ(s.diagram()->members.size(), 2u);
    EXPECT_EQ(s.diagram()->members[1].atI, -2);  // frame 2's N at end I, step 1
    EXPECT_EQ(s.diagram()->members[1].atJ, 14);
    EXPECT_EQ(s.force->stepLabel->text(), QStringLiteral("step 1 of 2, time 1"));
    EXPECT_EQ(s.window.forceChoices().component, FORCE_N);
    EXPECT_EQ(s.window.forceChoices().step, 1);
    EXPECT_EQ(s.window.forceChoices().folder, s.dir.path().string());
    EXPECT_TRUE(s.force->isVisible());  // stays open for the next component
    ASSERT_TRUE(test::waitUntil([&] { return s.window.drawingSurface()->surface() != before; }));

    // The frames of one section, the last step.
    s.force->framesBox->setCurrentIndex(FORCE_FRAMES_SECTION);
    EXPECT_TRUE(s.force->sectionBox->isEnabled());
    // Index 1 is ECOL, the section of frame 2 alone, so one member is left. With the step field
    // empty the last step is drawn: 2 * 2 * 7 = 28 at end J.
    s.force->sectionBox->setCurrentIndex(1);
    s.force->stepEdit->clear();
    ASSERT_TRUE(s.force->OKClick());
    ASSERT_EQ(s.diagram()->members.size(), 1u);
    EXPECT_EQ(s.diagram()->members[0].frame, 2);
    EXPECT_EQ(s.diagram()->members[0].atJ, 28);
    EXPECT_EQ(s.window.forceChoices().section, "ECOL");
    // Zero is how the choices store an empty step field. They keep the wish for the last step, not
    // the number 2 that it came to.
    EXPECT_EQ(s.window.forceChoices().step, 0);

    // The picked frame.
    s.window.viewState().SEL_FRAME = 1;
    s.force->framesBox->setCurrentIndex(FORCE_FRAMES_PICKED);
    ASSERT_TRUE(s.force->OKClick());
    EXPECT_EQ(s.force->pickedLabel->text(), QStringLiteral("frame 1 picked"));
    ASSERT_EQ(s.diagram()->members.size(), 1u);
    EXPECT_EQ(s.diagram()->members[0].frame, 1);
    EXPECT_EQ(s.window.forceChoices().picked, 1);

    // Back to no picked frame, as when the first picture was taken, so that the comparison below
    // depends on the diagram alone.
    s.window.viewState().SEL_FRAME = 0;
    s.force->ClearClick();
    EXPECT_EQ(s.diagram(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return s.window.drawingSurface()->surface() == before; }));
}

TEST(ForceWindow, AFailedOkChangesNeitherTheDiagramNorTheChoices) {
    ForceSetup s;
    ASSERT_TRUE(s.force->OKClick());
    // The address is kept, not the contents: a failed OK must leave the very same diagram in
    // place, not build an equal one. The choices on the next line are a copy, so later changes
    // cannot reach them.
    const ForceDiagram* drawn = s.diagram();
    const ForceChoices chosen = s.window.forceChoices();

    const std::string file = s.dir.file("ele1.out");
    // Each case has a single fault, and the loop sets every field anew, so no case inherits a bad
    // value from the one before.
    const struct {
        const char* step;
        const char* scale;
        int frames;
        QString error;
    } cases[] = {
        {"two", "1", FORCE_FRAMES_ALL, "'two' is not a valid integer value"},
        {"0", "1", FORCE_FRAMES_ALL, "Load Step must be 1 or more, not 0"},
        {"", "big", FORCE_FRAMES_ALL, "'big' is not a valid floating point value"},
        {"3", "1", FORCE_FRAMES_ALL,
         qtPath(file) + ": line 3: step 3 was asked for; the file has 2 steps"},
        {"", "1", FORCE_FRAMES_PICKED,
         "no frame is picked: pick one with Select Element, or draw all frames"},
    };
    for (const auto& c : cases) {
        s.force->stepEdit->setText(QLatin1String(c.step));
        s.force->scaleEdit->setText(QLatin1String(c.scale));
        s.force->framesBox->setCurrentIndex(c.frames);
        // Torsion differs from the moment My drawn at the start, so a failed OK that had already
        // stored part of the choices would show up in the comparison.
        s.force->componentBox->setCurrentIndex(FORCE_T);
        EXPECT_FALSE(s.force->OKClick());
        EXPECT_EQ(s.prompts.errors.last(), c.error);
        EXPECT_EQ(s.diagram(), drawn);
        EXPECT_EQ(s.window.forceChoices(), chosen);
    }

    // A file that no longer fits the frames: located, and nothing changes either.
    s.dir.write("ele1.out", "1 2 3\n");
    s.force->stepEdit->clear();
    s.force->framesBox->setCurrentIndex(FORCE_FRAMES_ALL);
    s.force->scaleEdit->setText("1");
    EXPECT_FALSE(s.force->OKClick());
    EXPECT_EQ(s.prompts.errors.last(),
              qtPath(file) +
                  ": line 1: ele1.out has 3 values per step; frames 1 to 2 with the "
                  "current element types need 25: were the section types changed "
                  "after the run?");
    EXPECT_EQ(s.diagram(), drawn);
}

TEST(ForceWindow, TheDiagramLiesOnTheShapeOfItsOwnResultsAndStep) {
    // A deformed shape of another run on show, at a scale of 10.
    ForceSetup s;
    // The step number and then three values per node, so node 2 gets 5 5 5 and node 3 gets 7 7 7.
    // It lies in a subfolder, apart from the forces, to stand for another run.
    s.dir.write("other/node0.out", "1 0 0 0 5 5 5 7 7 7\n");
    DeformationDialog* deformation = s.window.deformationDialog();
    deformation->stepEdit->setText("1");
    s.prompts.openAnswers = {qtPath(s.dir.file("other/node0.out"))};
    ASSERT_TRUE(deformation->loadNodeClick());
    deformation->scaleEdit->setText("10");
    ASSERT_TRUE(deformation->okClick());
    ASSERT_EQ(s.window.model().NODES[2].MX, 5);

    // The forces' folder holds no displacements: the diagram goes on the undeformed model.
    ASSERT_TRUE(s.force->OKClick()) << s.prompts.errors.join("\n").toStdString();
    // The 5 loaded from the other run is gone: forces are not drawn on a shape that does not
    // belong to them, so OK resets the displacements when the folder has none for the step.
    EXPECT_EQ(s.window.model().NODES[2].MX, 0);
    EXPECT_EQ(s.window.model().NODES[3].MZ, 0);
    EXPECT_EQ(s.force->stepLabel->text(),
              QStringLiteral("step 2 of 2, time 2; on the undeformed model (the folder holds no "
                             "displacements of that step)"));

    // With the displacements of its own run, the diagram lies on the shape of its step.
    s.dir.write("node0.out", "1 0 0 0 1 1 1 2 2 2\n2 0 0 0 3 3 3 4 4 4\n");
    // The other run is loaded once more, which puts the 5 back at node 2. Otherwise the model
    // would still be undeformed and the test would not show one shape replacing another.
    deformation->stepEdit->setText("1");
    s.prompts.openAnswers = {qtPath(s.dir.file("other/node0.out"))};
    ASSERT_TRUE(deformation->loadNodeClick());
    ASSERT_TRUE(s.force->OKClick());
    // The force window's step field is empty, so the last step, 2, is drawn, and the second line
    // of node0.out gives 3 at node 2 and 4 at node 3.
    EXPECT_EQ(s.window.model().NODES[2].MX, 3);
    EXPECT_EQ(s.window.model().NODES[3].MZ, 4);
    EXPECT_EQ(s.force->stepLabel->text(),
              QStringLiteral("step 2 of 2, time 2; on the deformed shape of that step"));
    // The Deformation window's OK does not read its own files back over it.
    ASSERT_TRUE(deformation->okClick());
    EXPECT_EQ(s.window.model().NODES[2].MX, 3);
    EXPECT_EQ(s.window.viewState().DEFORM_SCALE, 10);
}

TEST(ForceWindow, ClearResultsAndANewModelTakeTheDiagramAway) {
    ForceSetup s;
    ASSERT_TRUE(s.force->OKClick());
    s.window.action("ClearResults")->trigger();
    EXPECT_EQ(s.diagram(), nullptr);

    ASSERT_TRUE(s.force->OKClick());
    // The same file is imported again, so the diagram goes with any import, even when the frames
    // are identical to those it was drawn for.
    ASSERT_TRUE(s.window.importDialog()->importFile(qtPath(s.dir.file("frames.s2k"))));
    EXPECT_EQ(s.diagram(), nullptr);
}

TEST(ForceWindow, ProjectsKeepTheChoices) {
    ForceSetup s;
    s.force->componentBox->setCurrentIndex(FORCE_VZ);
    s.force->stepEdit->setText("2");
    s.force->scaleEdit->setText("2.5");
    s.force->framesBox->setCurrentIndex(FORCE_FRAMES_SECTION);
    s.force->sectionBox->setCurrentIndex(0);
    // OK is what turns the fields into choices of the main window, and so into something unsaved;
    // a project saved before it would not hold them.
    ASSERT_TRUE(s.force->OKClick());
    EXPECT_TRUE(s.window.hasUnsavedChoices());
    const QString project = qtPath(s.dir.file("frames.kavrin"));
    ASSERT_TRUE(s.window.saveProjectFile(project));
    EXPECT_FALSE(s.window.hasUnsavedChoices());
    // The results folder is kept beside the project, as the model is.
    EXPECT_NE(test::readBytes(s.dir.file("frames.kavrin")).find("\"folder\": \".\""),
              std::string::npos);

    ScriptedPrompts prompts;
    // A second main window with prompts of its own, so nothing can carry over from the first
    // except through the project file. It is given no file answers, because the folder comes from
    // the project.
    MainWindow other(prompts);
    ASSERT_TRUE(other.openProjectFile(project));
    other.action("Force")->trigger();
    ForceWindow* force = other.forceWindow();
    EXPECT_EQ(force->componentBox->currentIndex(), FORCE_VZ);
    EXPECT_EQ(force->stepEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(force->scaleEdit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(force->framesBox->currentIndex(), FORCE_FRAMES_SECTION);
    EXPECT_EQ(force->sectionBox->currentText(), QStringLiteral("BEAM"));
    // The stored "." has been turned back into a full path, based on where the project file lies.
    EXPECT_EQ(force->folderEdit->text(), qtPath(s.dir.path().string()));
    EXPECT_TRUE(force->OKClick()) << prompts.errors.join("\n").toStdString();
    ASSERT_NE(other.viewState().FORCE_DIAGRAM, nullptr);
    EXPECT_EQ(other.viewState().FORCE_DIAGRAM->members.size(), 1u);  // the beams of BEAM
}

}  // namespace
}  // namespace kavrin
