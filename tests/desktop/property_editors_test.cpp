// The property editors: the frame section window with its preview, the material window and the
// shell section window. What they show, what "OK" and "Modify" store, and what they leave alone.
#include "desktop/main_window.h"
#include "editors/frame_section_dialog.h"
#include "editors/material_dialog.h"
#include "editors/section_image.h"
#include "editors/shell_section_dialog.h"
#include "gui_test_support.h"
#include "model/material_models.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "view/model_view_widget.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// Reads the entries in index order, so comparing the result with a list checks the wording, the
// order and the number of entries at once.
QStringList items(const QComboBox* box) {
    QStringList list;
    for (int k = 0; k < box->count(); ++k)
        list.append(box->itemText(k));
    return list;
}

// Walks the top-level rows and takes one column from each; child rows, if a tree had them, would
// not appear in the result.
QStringList rows(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
        texts.append(list->topLevelItem(k)->text(column));
    return texts;
}

// Same idea for a plain list, which has no columns. An unnamed record still yields an entry, an
// empty string, so the row count stays visible in comparisons.
QStringList rows(const QListWidget* list) {
    QStringList texts;
    for (int k = 0; k < list->count(); ++k)
        texts.append(list->item(k)->text());
    return texts;
}

// findChildren searches the whole widget tree and ignores visibility, so hidden groups are listed
// too. The titles come in object tree order, which matters where a test compares the full list
// instead of asking whether it contains a title.
QStringList groupTitles(const QWidget& window) {
    QStringList titles;
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        titles.append(group->title());
    return titles;
}

// Includes hidden labels as well, so finding a text here proves that the label exists, not that it
// is on screen. Tests that care about visibility ask parameterShown() instead.
QStringList labelTexts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// Three materials, three frame sections (the first of material 3), two shell sections and an
// empty shell section slot.
Model editorModel() {
    Model m;
    // The records are used from index 1, so rebuild(3) gives MATS[1] to MATS[3], while the name
    // array below counts from 0.
    m.MATS.rebuild(3);
    const char* materials[] = {"C30", "S355", "C40"};
    for (int k = 1; k <= 3; ++k) {
        m.MATS[k].NAME = materials[k - 1];
        m.MATS[k].TY = 1;
        m.MATS[k].E = 200000;
        m.MATS[k].U = 0.3;
        // Shear modulus from E / (2 (1 + U)): 200000 / 2 / 1.3 = 76923.08, which the material
        // window is later expected to show as 76923.
        m.MATS[k].G = 200000 / 2 / 1.3;
        m.MATS[k].DESIGN = k == 2 ? DesignType::Steel : DesignType::Concrete;
    }
    m.SECTIONS.rebuild(3);
    TSECTION& column = m.SECTIONS[1];
    // This section carries material 3 although it is section 1, so a window that mixed up the two
    // numbers would show C30 instead of C40.
    column.NAME = "NCOL600", column.SHAPE = RECTANGLE, column.TY = NONLINEAR_BEAM_COLUMN;
    column.T1 = 600, column.T2 = 400, column.MAT = 3, column.COLOR = rgb(255, 0, 0);
    column.FX = column.FY = column.NX = column.NY = 5;
    // FIBTY and GEO_TRANSF count from 1 while the combo boxes count from 0: FIBTY 2 is the second
    // entry, "Column Section", and GEO_TRANSF 1 is the first, "Linear".
    column.AS1 = 35, column.ASX = column.ASY = 1000, column.FIBTY = 2, column.GEO_TRANSF = 1;
    column.LPI = column.LPJ = 600;
    column.HOOP_AREA = 78.5, column.HOOP_S = 100, column.HOOP_FY = 400;
    column.HOOP_LEGS_2 = column.HOOP_LEGS_3 = 2;
    TSECTION& beam = m.SECTIONS[2];
    // The whole column is copied before the differences are set, so the beam keeps 5 x 5 fibres,
    // the bars, cover 35 and the hinge lengths of 600. Copying after the assignments below would
    // overwrite them.
    beam = column;
    beam.NAME = "EBEAM", beam.TY = ELASTIC_BEAM_COLUMN, beam.T1 = 500, beam.T2 = 300;
    beam.MAT = 1, beam.COLOR = rgb(0, 0, 255), beam.FIBTY = 1;
    TSECTION& pipe = m.SECTIONS[3];
    pipe.NAME = "PBRACE", pipe.SHAPE = PIPE, pipe.TY = ELASTIC_BEAM_COLUMN, pipe.T1 = 168.3,
    pipe.T2 = 8, pipe.MAT = 2, pipe.FX = 20;

    // Three slots are made and two are filled. The third stays unnamed, and the shell window is
    // expected to list it as an empty row.
    m.AREASECS.rebuild(3);
    m.AREASECS[1].NAME = "SLAB250", m.AREASECS[1].THICK = 250, m.AREASECS[1].MAT = 1;
    m.AREASECS[1].TY = 1;
    // MAT 0 means no material, as the materials count from 1; the shell window must show an empty
    // material field for it.
    m.AREASECS[2].NAME = "WALL200", m.AREASECS[2].THICK = 200, m.AREASECS[2].MAT = 0;
    m.AREASECS[2].TY = 1;
    return m;
}

// A frame section window on its own model, without the main window. Members are built in the order
// they are declared, so the dialog must stay last: it is constructed from the model, the settings
// and the prompts, and it is destroyed before them.
struct FrameEditor {
    ScriptedPrompts prompts;
    Model model = editorModel();
    Settings settings;
    FrameSectionDialog dialog{model, settings, prompts};

    // Renders from the record in the model, not from the fields of the window. If it equals
    // dialog.preview(), the window is drawing exactly what is stored.
    QImage previewOf(int k) const {
        return renderSectionImage(model.SECTIONS[k], sectionLook(model, settings, model.SECTIONS[k]));
    }

    FrameEditor() { dialog.show(); }
    // Rows count from 0 and sections from 1, so select(1) shows SECTIONS[2]. With unstored changes
    // the switch asks a question, so a test has to put the answer into prompts.choices before it
    // calls this.
    void select(int row) {
        dialog.sectionList->setCurrentItem(dialog.sectionList->topLevelItem(row));
    }
};

TEST(FrameSectionDialog, ShowsItsControlsTheSectionsWithTheirTypesAndTheFirstSection) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Frame Section (Nonlinear)"));
    EXPECT_EQ(items(d.frameTypeList),
              QStringList({"Elastic BeamColumn", "Nonlinear BeamColumn", "Disp BeamColumn",
                           "Beam with Hinge", "Truss", "corotTruss", "rigid beam",
                           "ElasticTimoshenkoBeam"}));
    EXPECT_EQ(items(d.sectionShapeList),
              QStringList({"Rectangular", "I/Wide Flange", "Box/Tube", "Pipe", "Circle", "Channel",
                           "Tee", "Angle", "Double Angle", "Double Channel"}));
    EXPECT_EQ(items(d.sectionTypeList), QStringList({"Beam Section", "Column Section"}));
    // The blank at the end of "Corotational " belongs to the expected text, as do the ones in
    // "X-Bar(Top) " below; trimming them makes the comparisons fail.
    EXPECT_EQ(items(d.geoTransfList), QStringList({"Linear", "P-Delta", "Corotational "}));
    for (const char* group : {"Section Properties", "P-Delta", "Rebar Setting", "Nonlinear Setting",
                              "Beam With Hinge(Hinge Length)"})
        EXPECT_TRUE(groupTitles(d).contains(QLatin1String(group))) << group;
    for (const char* label :
         {"Frame Color", "Frame Type", "Section Name", "Section Shape", "Material", "Dimension T1",
          "Dimension T6", "Section Type", "Divide FX", "Divide FY", "Bar Num NX", "Bar Num NY",
          "Cover", "X-Bar(Top) ", "Y-Bar(Bot)", "GeoTransf", "Hinge Length Node I",
          "Hinge Length Node J"})
        EXPECT_TRUE(labelTexts(d).contains(QLatin1String(label))) << label;
    EXPECT_EQ(d.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.closeButton->text(), QStringLiteral("Close"));
    EXPECT_EQ(d.exportButton->text(), QStringLiteral("Export"));
    EXPECT_EQ(d.importButton->text(), QStringLiteral("Import"));
    // The window must not block the main window: a test further down imports another model while
    // it is open.
    EXPECT_FALSE(d.isModal());

    EXPECT_EQ(rows(d.sectionList, 0), QStringList({"NCOL600", "EBEAM", "PBRACE"}));
    EXPECT_EQ(rows(d.sectionList, 1),
              QStringList({"Nonlinear BeamColumn", "Elastic BeamColumn", "Elastic BeamColumn"}));
    EXPECT_EQ(d.selectedSection(), 1);
    EXPECT_EQ(items(d.sectionNameList), QStringList({"NCOL600", "EBEAM", "PBRACE"}));
    EXPECT_EQ(d.sectionNameList->currentText(), QStringLiteral("NCOL600"));
    EXPECT_EQ(items(d.materialList), QStringList({"C30", "S355", "C40"}));
    // The section refers to material 3, so this checks the lookup through MAT and not a default to
    // the first entry.
    EXPECT_EQ(d.materialList->currentText(), QStringLiteral("C40"));
    EXPECT_EQ(d.sectionShapeList->currentText(), QStringLiteral("Rectangular"));
    EXPECT_EQ(d.frameTypeList->currentText(), QStringLiteral("Nonlinear BeamColumn"));
    // Name, shape and material are shown in combo boxes but cannot be changed here, just as the
    // dimension fields below are read-only.
    for (QComboBox* shown : {d.sectionNameList, d.sectionShapeList, d.materialList})
        EXPECT_FALSE(shown->isEnabled()) << shown->objectName().toStdString();
    // T3 to T6 were not set in the model and must appear as 0, not as empty fields. The numbers
    // are expected without needless decimals, "600" and not "600.0".
    const std::pair<QLineEdit*, const char*> edits[] = {{d.t1Edit, "600"},
                                                        {d.t2Edit, "400"},
                                                        {d.t3Edit, "0"},
                                                        {d.t4Edit, "0"},
                                                        {d.t5Edit, "0"},
                                                        {d.t6Edit, "0"},
                                                        {d.fibresXEdit, "5"},
                                                        {d.fibresYEdit, "5"},
                                                        {d.barsXEdit, "5"},
                                                        {d.barsYEdit, "5"},
                                                        {d.coverEdit, "35"},
                                                        {d.barAreaXEdit, "1000"},
                                                        {d.barAreaYEdit, "1000"},
                                                        {d.hingeLengthIEdit, "600"},
                                                        {d.hingeLengthJEdit, "600"}};
    for (auto [edit, text] : edits)
        EXPECT_EQ(edit->text(), QLatin1String(text)) << edit->objectName().toStdString();
    for (QLineEdit* dimension : {d.t1Edit, d.t2Edit, d.t3Edit, d.t4Edit, d.t5Edit, d.t6Edit})
        EXPECT_TRUE(dimension->isReadOnly());
    EXPECT_EQ(d.sectionTypeList->currentText(), QStringLiteral("Column Section"));
    EXPECT_EQ(d.geoTransfList->currentText(), QStringLiteral("Linear"));
    EXPECT_EQ(d.swatchColour(), rgb(255, 0, 0));
    EXPECT_EQ(d.preview(), e.previewOf(1));
    EXPECT_EQ(d.previewWarning(), QString());

    // Another row: its record, its preview.
    e.select(2);
    // Row 2 holds section 3, the pipe, whose shape, material and first dimension all differ from
    // the first section, so a field that was not reloaded would show up.
    EXPECT_EQ(d.selectedSection(), 3);
    EXPECT_EQ(d.sectionShapeList->currentText(), QStringLiteral("Pipe"));
    EXPECT_EQ(d.materialList->currentText(), QStringLiteral("S355"));
    EXPECT_EQ(d.t1Edit->text(), QStringLiteral("168.3"));
    EXPECT_EQ(d.preview(), e.previewOf(3));
}

TEST(FrameSectionDialog, ApplyStoresTheSelectedSectionAndOkClosesTheWindow) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    e.select(1);
    // The picture with the stored 5 divisions, kept to prove below that applying 3 divisions
    // changes it.
    const QImage before = d.preview();
    d.frameTypeList->setCurrentText(QStringLiteral("rigid beam"));
    // Index 1 is "Column Section" and must be stored as FIBTY 2. The copied beam had been set to
    // 1, so the check below sees a real change.
    d.sectionTypeList->setCurrentIndex(1);
    d.fibresXEdit->setText("3");
    d.hingeLengthIEdit->setText("250.5");
    // The third entry has index 2 and is stored as GEO_TRANSF 3: the stored number is the index
    // plus one.
    d.geoTransfList->setCurrentIndex(2);
    ASSERT_TRUE(d.applyClick());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(e.prompts.errors.isEmpty());

    // A reference into the model, not a copy, so the same name also shows the value 4 that the
    // later OK stores.
    const TSECTION& beam = e.model.SECTIONS[2];
    EXPECT_EQ(beam.TY, RIGID_BEAM);
    EXPECT_EQ(beam.FIBTY, 2);
    EXPECT_EQ(beam.FX, 3);
    EXPECT_EQ(beam.LPI, 250.5);
    EXPECT_EQ(beam.GEO_TRANSF, 3);
    EXPECT_EQ(e.model.SECTIONS[1].TY, NONLINEAR_BEAM_COLUMN);  // only the selected one
    // The type column of the list must be refreshed by Apply, not just the record behind it.
    EXPECT_EQ(d.sectionList->topLevelItem(1)->text(1), QStringLiteral("rigid beam"));
    EXPECT_NE(d.preview(), before);
    EXPECT_EQ(d.preview(), e.previewOf(2));

    d.fibresXEdit->setText("4");
    // OK goes through the same storing step as Apply and then hides the window. Nothing is left
    // unstored, so closing asks no question.
    ASSERT_TRUE(d.okClick());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(beam.FX, 4);
    EXPECT_TRUE(e.prompts.questions.isEmpty());
}

// All the fields must be checked before the first one is stored. Valid values are typed both
// before and after the bad one, so a store that went field by field would leave some of them in
// the record.
TEST(FrameSectionDialog, ABadFieldStoresNothingAndKeepsThePreview) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    const QImage before = d.preview();
    d.frameTypeList->setCurrentIndex(2);  // Disp BeamColumn
    d.sectionTypeList->setCurrentIndex(0);
    d.fibresXEdit->setText("8");
    d.fibresYEdit->setText("9");
    d.barsXEdit->setText("x");
    d.barsYEdit->setText("2");
    d.barAreaXEdit->setText("555");
    EXPECT_FALSE(d.okClick());
    // "x" fails as a number, while -1 is a valid integer that breaks the range rule; the two cases
    // have different messages.
    d.barsXEdit->setText("-1");
    EXPECT_FALSE(d.okClick());

    // The error list collects across both OK clicks. Each click reports one message, led by the
    // label of the field.
    EXPECT_EQ(e.prompts.errors, QStringList({"Bar Num NX: 'x' is not a valid integer value",
                                             "Bar Num NX: must be 0 or more, not -1"}));
    const TSECTION& s = e.model.SECTIONS[1];
    EXPECT_EQ(s.TY, NONLINEAR_BEAM_COLUMN);
    EXPECT_EQ(s.FIBTY, 2);
    EXPECT_EQ(s.FX, 5);
    EXPECT_EQ(s.ASX, 1000);
    // The preview still equals the earlier picture although the division fields now hold 8 and 9,
    // because the refused OK left the record at 5 x 5.
    EXPECT_EQ(d.preview(), before);
    EXPECT_EQ(d.sectionList->topLevelItem(0)->text(1), QStringLiteral("Nonlinear BeamColumn"));
    EXPECT_TRUE(d.isVisible());
}

// The answers are scripted as numbers: 0 applies, 1 discards and -1 cancels. Each step starts from
// the state the one before it left, so the order of the blocks matters.
TEST(FrameSectionDialog, ChangesNotStoredAreAppliedDiscardedOrKeptWhenAnotherSectionIsChosen) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    EXPECT_FALSE(d.hasPendingChanges());
    d.fibresXEdit->setText("9");
    EXPECT_TRUE(d.hasPendingChanges());

    // Cancel: the section and its typed fields stay.
    e.prompts.choices = {-1};
    e.select(1);
    EXPECT_EQ(e.prompts.questions,
              QStringList({"The changes to section NCOL600 are not stored. Apply them?"}));
    // The row has already been changed in the list when the question comes up, so Cancel has to
    // lead back to section 1 without reloading its fields; a reload would replace the typed 9 with
    // 5.
    EXPECT_EQ(d.selectedSection(), 1);
    EXPECT_EQ(d.fibresXEdit->text(), QStringLiteral("9"));
    EXPECT_EQ(e.model.SECTIONS[1].FX, 5);

    // Apply: stored into the section they were typed for, then the other one is shown.
    e.prompts.choices = {0};
    e.select(1);
    // The 9 must go into section 1, for which it was typed, even though section 2 is the one being
    // opened.
    EXPECT_EQ(e.model.SECTIONS[1].FX, 9);
    EXPECT_EQ(d.selectedSection(), 2);
    EXPECT_EQ(d.t1Edit->text(), QStringLiteral("500"));
    EXPECT_FALSE(d.hasPendingChanges());

    // A value that cannot be applied: the error, and the section stays.
    d.coverEdit->setText("-3");
    // Apply is chosen, but -3 is refused, so the switch must be dropped as if it had been
    // cancelled. Moving on would lose the typed value without storing it.
    e.prompts.choices = {0};
    e.select(0);
    EXPECT_EQ(e.prompts.errors, QStringList({"Cover: must be 0 or more, not -3"}));
    EXPECT_EQ(d.selectedSection(), 2);

    // Discard: the other section as stored.
    e.prompts.choices = {1};
    e.select(0);
    EXPECT_EQ(d.selectedSection(), 1);
    // The 9 here is the value applied two steps earlier; the discarded cover of -3 belonged to
    // section 2, whose AS1 keeps the 35 copied from the column.
    EXPECT_EQ(d.fibresXEdit->text(), QStringLiteral("9"));
    EXPECT_EQ(e.model.SECTIONS[2].AS1, 35);

    // The same values written another way are no change; nothing is asked after OK.
    d.barAreaXEdit->setText("1.0E+003");
    EXPECT_FALSE(d.hasPendingChanges());
    d.barAreaXEdit->setText("2.5E+003");
    ASSERT_TRUE(d.applyClick());
    EXPECT_FALSE(d.hasPendingChanges());
    // Remembers how many questions came up so far, so that the next row change can be shown to add
    // none.
    const int asked = int(e.prompts.questions.size());
    e.select(2);
    EXPECT_EQ(e.prompts.questions.size(), asked);
}

TEST(FrameSectionDialog, CloseAsksAboutValuesNotApplied) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;

    // Cancel: the window stays with what was typed.
    d.coverEdit->setText("50");
    e.prompts.choices = {-1};
    // The return value tells whether the window closed: false after Cancel, true after Discard or
    // Apply.
    EXPECT_FALSE(d.closeClick());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.coverEdit->text(), QStringLiteral("50"));
    // Discard: closed, and the next show has the section as stored.
    e.prompts.choices = {1};
    EXPECT_TRUE(d.closeClick());
    EXPECT_FALSE(d.isVisible());
    // Showing the window again must load the fields from the model. Without that, the discarded 50
    // would reappear and could be stored by the next OK.
    d.show();
    EXPECT_EQ(d.coverEdit->text(), QStringLiteral("35"));
    EXPECT_EQ(e.model.SECTIONS[1].AS1, 35);
    // Apply: stored as it closes; the close box asks the same.
    d.coverEdit->setText("45");
    e.prompts.choices = {0};
    // QWidget::close() sends a close event, as the close box of the window does, and returns
    // whether the event was accepted. This path must ask the same question as the Close button.
    EXPECT_TRUE(d.close());
    EXPECT_EQ(e.model.SECTIONS[1].AS1, 45);
    // One question for each of the three closings above: cancelled, discarded and applied.
    EXPECT_EQ(e.prompts.questions.size(), 3);
    // Nothing typed: nothing asked.
    d.show();
    EXPECT_TRUE(d.closeClick());
    EXPECT_EQ(e.prompts.questions.size(), 3);
}

TEST(FrameSectionDialog, ThePreviewFollowsWhatIsTypedBeforeItIsStored) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    const QImage stored = d.preview();
    d.fibresXEdit->setText("9");
    // QLineEdit::setText() does not emit textEdited, which Qt keeps for input by the user, so the
    // test emits it by hand to stand for typing.
    emit d.fibresXEdit->textEdited(QStringLiteral("9"));
    EXPECT_NE(d.preview(), stored);
    EXPECT_EQ(e.model.SECTIONS[1].FX, 5);  // typing stores nothing
    // A field that is not a number keeps the stored value in the preview.
    d.fibresXEdit->setText("x");
    emit d.fibresXEdit->textEdited(QStringLiteral("x"));
    // With "x" in the field the preview falls back to the stored 5, so the picture is the same as
    // the one taken at the start.
    EXPECT_EQ(d.preview(), stored);
}

TEST(FrameSectionDialog, SwatchChangesTheColourOnlyWithOk) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    // One colour is queued for two clicks on the swatch: the first click picks it, and the second
    // finds none left and counts as cancelled.
    e.prompts.colours = {QColor(0, 128, 0)};
    d.colourSwatchClick();
    // The colour chooser must open with the colour the swatch shows, the section's red, not with a
    // default.
    EXPECT_EQ(e.prompts.colourStarts, QList<QColor>({QColor(255, 0, 0)}));
    EXPECT_EQ(d.swatchColour(), rgb(0, 128, 0));
    EXPECT_EQ(e.model.SECTIONS[1].COLOR, rgb(255, 0, 0));

    d.colourSwatchClick();  // cancelled: the swatch keeps its colour
    EXPECT_EQ(d.swatchColour(), rgb(0, 128, 0));

    // A picked colour counts as an unstored change like any typed field, so Close asks about it
    // and needs the Discard answer here.
    e.prompts.choices = {1};
    d.closeClick();  // Close, the colour discarded
    EXPECT_EQ(e.model.SECTIONS[1].COLOR, rgb(255, 0, 0));
    d.show();
    EXPECT_EQ(d.swatchColour(), rgb(255, 0, 0));
}

TEST(FrameSectionDialog, ExportImportAreNotOfferedAndAnEmptyModelChangesNothing) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    // They have no action: shown greyed, so that no click seems to do something.
    EXPECT_EQ(d.exportButton->text(), QStringLiteral("Export"));
    EXPECT_EQ(d.importButton->text(), QStringLiteral("Import"));
    EXPECT_FALSE(d.exportButton->isEnabled());
    EXPECT_FALSE(d.importButton->isEnabled());

    ScriptedPrompts prompts;
    Model empty;
    Settings settings;
    FrameSectionDialog none(empty, settings, prompts);
    none.show();
    EXPECT_EQ(none.sectionList->topLevelItemCount(), 0);
    // 0 stands for no selection, which is free for this use because the sections count from 1.
    EXPECT_EQ(none.selectedSection(), 0);
    // With no section selected OK reports failure by its return value alone and must not put up an
    // error.
    EXPECT_FALSE(none.okClick());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(FrameSectionDialog, WarnsUnderThePreviewOfManyFibres) {
    FrameEditor e;
    FrameSectionDialog& d = e.dialog;
    EXPECT_EQ(d.previewWarning(), QString());
    d.fibresXEdit->setText("30");
    d.fibresYEdit->setText("20");
    ASSERT_TRUE(d.okClick());
    // The grid gives 30 x 20 = 600 fibres; the other 20 of the 620 are counted on top of it, for a
    // section with NX = NY = 5. The total is above the limit of 500, so the warning appears.
    EXPECT_EQ(d.previewWarning(), QStringLiteral("620 fibres: above 500 OpenSees becomes slow."));
    e.select(1);  // an elastic section needs no fibres
    EXPECT_EQ(d.previewWarning(), QString());
}

// The main window with the 3D example imported and the view on show.
struct Window {
    // Declared before the window, which is constructed from it, so the prompts exist first and are
    // destroyed last.
    ScriptedPrompts prompts;
    MainWindow window{prompts};

    Window() {
        window.show();
        // EXPECT_TRUE and not ASSERT_TRUE: the gtest ASSERT macros contain a return statement that
        // cannot be used in a constructor. A failed import is reported, and the test body still
        // runs.
        EXPECT_TRUE(
            window.importDialog()->importFile(test::qtPath(test::examplePath("building3d.s2k"))));
        settle();
    }
    // grab() renders the widget at once, so the drawing is up to date without waiting for the
    // event loop to deliver a paint event.
    void settle() { window.drawingSurface()->grab(); }
    // Pixels of the view in COLOUR.
    int pixelsIn(QRgb colour) {
        // Renders before reading; otherwise the count could come from the picture before the last
        // change. Colours must match exactly, so blended shades are not counted.
        settle();
        const QImage image = window.drawingSurface()->surface();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour ? 1 : 0;
        return count;
    }
};

TEST(FrameSectionDialog, OkThenCloseRedrawsTheFramesOfTheSectionInTheNewColour) {
    Window w;
    w.window.action("ViewXZ")->trigger();  // XZ: the columns stand as lines
    w.window.action("FrameSection")->trigger();
    FrameSectionDialog* d = w.window.frameSectionDialog();
    ASSERT_TRUE(d->isVisible());
    const QRgb green = qRgb(12, 200, 90);  // no other layer's colour
    // The starting count must be 0, or the later comparison with 0 would not prove that the green
    // comes from the section.
    ASSERT_EQ(w.pixelsIn(green), 0);

    // Picked and closed without storing it: nothing changes.
    w.prompts.colours = {QColor(green)};
    d->colourSwatchClick();
    w.prompts.choices = {1};  // Discard
    d->closeButton->click();
    EXPECT_EQ(w.pixelsIn(green), 0);

    // Picked, "Apply": the view keeps its picture until the window closes.
    w.window.action("FrameSection")->trigger();
    w.prompts.colours = {QColor(green)};
    d->colourSwatchClick();
    ASSERT_TRUE(d->applyClick());
    // The model now holds the new colour, yet the next line expects no green although pixelsIn()
    // renders again. Applying alone must not rebuild the drawing; closing the window does.
    EXPECT_EQ(w.window.model().SECTIONS[1].COLOR, rgb(12, 200, 90));
    EXPECT_EQ(w.pixelsIn(green), 0);
    d->closeButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_GT(w.pixelsIn(green), 0);
}

TEST(FrameSectionDialog, AnImportWhileOpenShowsTheNewModel) {
    Window w;
    w.window.action("FrameSection")->trigger();
    FrameSectionDialog* d = w.window.frameSectionDialog();
    // Row 5 is section 6, a number that does not exist in the model imported next, which has two
    // sections. Keeping the old selection would point past the end of the new list, so it must
    // return to section 1.
    d->sectionList->setCurrentItem(d->sectionList->topLevelItem(5));
    ASSERT_EQ(d->selectedSection(), 6);
    ASSERT_TRUE(
        w.window.importDialog()->importFile(test::qtPath(test::examplePath("portal2d.s2k"))));
    EXPECT_EQ(rows(d->sectionList, 0), QStringList({"NCOL400", "EBEAM"}));
    EXPECT_EQ(d->selectedSection(), 1);
    EXPECT_EQ(d->t1Edit->text(), QStringLiteral("400"));
    // OK must work on the new model straight away, which shows that the fields and the selected
    // number were both renewed by the import.
    EXPECT_TRUE(d->okClick());
}

TEST(MaterialDialog, ShowsEachMaterialWithTheFieldsOfItsModel) {
    Model model = editorModel();
    // The unit names are set before the window is built, because the labels checked below, such as
    // "Elastic Modulus (N/mm2)", contain them.
    model.forceUnit = "N";
    model.lengthUnit = "mm";
    model.MATS[2].TY = STEEL01;
    model.MATS[2].Fy = 355;
    ScriptedPrompts prompts;
    MaterialDialog dialog(model, prompts);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Material Data"));
    EXPECT_EQ(groupTitles(dialog),
              QStringList({"Material Properties(Elastic)", "Nonlinear Material Setting"}));
    for (const char* label :
         {"Name", "Type", "Elastic Modulus (N/mm2)", "Shear Modulus (N/mm2)", "Poisson's Ratio"})
        EXPECT_TRUE(labelTexts(dialog).contains(QLatin1String(label))) << label;
    EXPECT_EQ(items(dialog.typeList),
              QStringList({"Elastic", "Steel01", "Concrete01", "Steel02", "Concrete02"}));
    EXPECT_EQ(rows(dialog.materialList), QStringList({"C30", "S355", "C40"}));
    EXPECT_EQ(dialog.materialList->currentRow(), 0);
    EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("C30"));
    EXPECT_EQ(dialog.typeList->currentText(), QStringLiteral("Elastic"));
    EXPECT_EQ(dialog.elasticModulusEdit->text(), QStringLiteral("200000"));
    // The modulus is shown rounded to a whole number, 76923 for 76923.08, while Poisson's ratio
    // has three decimals.
    EXPECT_EQ(dialog.shearModulusEdit->text(), QStringLiteral("76923"));
    EXPECT_EQ(dialog.poissonRatioEdit->text(), QStringLiteral("0.300"));
    // The elastic constants come from the file and are not stored: they cannot be typed.
    for (QLineEdit* shown : {dialog.nameEdit, dialog.elasticModulusEdit, dialog.shearModulusEdit,
                             dialog.poissonRatioEdit})
        EXPECT_TRUE(shown->isReadOnly()) << shown->objectName().toStdString();
    EXPECT_TRUE(dialog.typeList->isEnabled());
    // Goes through the whole parameter table, so a parameter added to it later is also checked to
    // be hidden for an elastic material.
    for (const MaterialParameterInfo& p : materialParameterTable())
        EXPECT_FALSE(dialog.parameterShown(p.name)) << p.name;  // Elastic has none

    // A type shows its model's parameters with their units, holding the material's values.
    dialog.materialList->setCurrentRow(1);
    EXPECT_EQ(dialog.typeList->currentText(), QStringLiteral("Steel01"));
    EXPECT_EQ(dialog.parameterEdit("Fy")->text(), QStringLiteral("355"));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Fy (N/mm2)")));
    // The material types are numbered from 1 and the list entries from 0, hence the - 1 wherever a
    // type is chosen in the list. Choosing a type exchanges the parameter fields at once, before
    // anything is stored.
    dialog.typeList->setCurrentIndex(CONCRETE02 - 1);
    for (const char* name : {"fpc", "epsc0", "fpcu", "epsU", "lambda", "ft", "Ets"})
        EXPECT_TRUE(dialog.parameterShown(name)) << name;
    for (const char* name : {"Fy", "E0", "b", "R0", "cR1", "cR2"})
        EXPECT_FALSE(dialog.parameterShown(name)) << name;
    EXPECT_TRUE(dialog.stressUnitLabel->text().isEmpty());

    // Close asks; Discard stores nothing of what was chosen.
    prompts.choices = {1};
    dialog.closeButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(model.MATS[2].TY, STEEL01);
    EXPECT_EQ(model.MATS[2].E, 200000);

    // Without a force unit the window says in what stresses are taken.
    model.forceUnit.clear();
    dialog.show();
    EXPECT_EQ(dialog.stressUnitLabel->text(),
              QStringLiteral("the model file names no force unit: stresses are taken in N/mm2"));
}

TEST(MaterialDialog, ApplyStoresAllOrNothing) {
    Model model = editorModel();
    // Fills in the steel parameters but leaves the type elastic. The checks below rely on the Fy
    // of 355 given here and on the b of 0.01 that comes out of it.
    startMaterialParameters(model.MATS[2], {DesignType::Steel, 355.0, {}}, model);
    ScriptedPrompts prompts;
    MaterialDialog dialog(model, prompts);
    dialog.show();
    dialog.materialList->setCurrentRow(1);
    dialog.typeList->setCurrentIndex(STEEL02 - 1);
    struct Case {
        const char* Fy;
        const char* error;
    };
    // Two stages of refusal: "abc" is not a number and the field itself is named, while -5 is a
    // number that the material rules reject, so that message names the material too.
    const Case refused[] = {
        {"abc", "Fy: 'abc' is not a valid floating point value"},
        {"-5", "material S355: Fy must be above 0, not -5"},
    };
    for (const Case& c : refused) {
        dialog.parameterEdit("Fy")->setText(QLatin1String(c.Fy));
        // A valid b is typed next to the bad Fy. That b is still 0.01 in the model afterwards
        // shows that the good field was not stored on its own.
        dialog.parameterEdit("b")->setText(QStringLiteral("0.02"));
        EXPECT_FALSE(dialog.applyClick());
        // ASSERT and not EXPECT, because takeLast() below must not be called on an empty list.
        ASSERT_FALSE(prompts.errors.isEmpty());
        EXPECT_EQ(prompts.errors.takeLast(), QLatin1String(c.error));
        EXPECT_EQ(model.MATS[2].TY, ELASTIC);  // nothing of it was stored
        EXPECT_EQ(model.MATS[2].Fy, 355);
        EXPECT_EQ(model.MATS[2].b, 0.01);
    }
    dialog.parameterEdit("Fy")->setText(QStringLiteral("420"));
    // Uses the button instead of applyClick(), so its connection is tested too. The b field still
    // holds 0.02 from the loop, which is why 0.02 is stored together with the new Fy of 420.
    dialog.applyButton->click();
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(model.MATS[2].TY, STEEL02);
    EXPECT_EQ(model.MATS[2].Fy, 420);
    EXPECT_EQ(model.MATS[2].b, 0.02);
    EXPECT_TRUE(dialog.isVisible());  // Apply keeps the window open, OK closes it
    dialog.typeList->setCurrentIndex(ELASTIC - 1);
    dialog.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(model.MATS[2].TY, ELASTIC);
    EXPECT_EQ(model.MATS[1].TY, ELASTIC);  // only the selected material changes
}

TEST(MaterialDialog, ChangesNotStoredAreAppliedDiscardedOrKeptBeforeAnotherMaterialOrClose) {
    Model model = editorModel();
    startMaterialParameters(model.MATS[2], {DesignType::Steel, 355.0, {}}, model);
    ScriptedPrompts prompts;
    MaterialDialog dialog(model, prompts);
    dialog.show();
    dialog.materialList->setCurrentRow(1);
    EXPECT_FALSE(dialog.hasPendingChanges());
    // Nothing typed: another row and Close ask nothing.
    dialog.materialList->setCurrentRow(0);
    dialog.materialList->setCurrentRow(1);
    EXPECT_TRUE(prompts.questions.isEmpty());

    // Another row with a type chosen: Cancel stays on the material with the choice kept.
    dialog.typeList->setCurrentIndex(STEEL01 - 1);
    dialog.parameterEdit("Fy")->setText(QStringLiteral("460"));
    EXPECT_TRUE(dialog.hasPendingChanges());
    prompts.choices = {-1};
    // Needs its answer queued first: setCurrentRow() itself brings up the question. After Cancel
    // the current row must be 1 again, so that the same call further down is a new row change and
    // asks once more.
    dialog.materialList->setCurrentRow(2);
    EXPECT_EQ(prompts.questions.takeLast(),
              QStringLiteral("The changes to material S355 are not stored. Apply them?"));
    EXPECT_EQ(dialog.materialList->currentRow(), 1);
    EXPECT_EQ(dialog.parameterEdit("Fy")->text(), QStringLiteral("460"));
    EXPECT_EQ(model.MATS[2].TY, ELASTIC);

    // Apply stores them and goes on to the row chosen.
    prompts.choices = {0};
    dialog.materialList->setCurrentRow(2);
    EXPECT_EQ(dialog.materialList->currentRow(), 2);
    EXPECT_EQ(model.MATS[2].TY, STEEL01);
    EXPECT_EQ(model.MATS[2].Fy, 460);

    // Values that are refused keep the window on them: the message, no row change.
    dialog.typeList->setCurrentIndex(STEEL01 - 1);
    dialog.parameterEdit("Fy")->setText(QStringLiteral("-1"));
    prompts.choices = {0};
    EXPECT_FALSE(dialog.closeClick());
    EXPECT_FALSE(prompts.errors.isEmpty());
    prompts.errors.clear();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(model.MATS[3].TY, ELASTIC);

    // The close box asks as Close does; Discard closes and the window shows the stored values.
    prompts.choices = {1};
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(model.MATS[3].TY, ELASTIC);
    dialog.show();
    dialog.materialList->setCurrentRow(1);
    EXPECT_EQ(dialog.typeList->currentIndex(), STEEL01 - 1);
    EXPECT_EQ(dialog.parameterEdit("Fy")->text(), QStringLiteral("460"));
    EXPECT_FALSE(dialog.hasPendingChanges());
}

TEST(MaterialDialog, TheChartFollowsTheValuesTyped) {
    Model model = editorModel();
    // The values are present although the type is still elastic, so that choosing Steel01 below
    // finds something to fill its fields with and to draw.
    model.MATS[2].Fy = 355;
    model.MATS[2].E0 = 200000;
    ScriptedPrompts prompts;
    MaterialDialog dialog(model, prompts);
    dialog.show();
    dialog.materialList->setCurrentRow(1);
    dialog.typeList->setCurrentIndex(STEEL01 - 1);
    // Must hold before the next lines, which read through the material; it is empty when the typed
    // values cannot be drawn.
    ASSERT_TRUE(dialog.chartMaterial().material);
    EXPECT_EQ(dialog.chartMaterial().material->TY, STEEL01);
    EXPECT_EQ(dialog.chartMaterial().material->Fy, 355);
    EXPECT_EQ(dialog.curveNote->text(), QString());
    const QImage before = dialog.chart();
    dialog.parameterEdit("Fy")->setText(QStringLiteral("500"));
    EXPECT_EQ(dialog.chartMaterial().material->Fy, 500);
    // The size is compared first, so that the difference checked next comes from the curve and not
    // from a chart of another size.
    EXPECT_EQ(dialog.chart().size(), before.size());
    EXPECT_NE(dialog.chart(), before);
    // Every pixel of the chart is painted, its last column and row too.
    const QImage chart = dialog.chart();
    for (QPoint p : {QPoint(0, 0), QPoint(chart.width() - 1, 0), QPoint(0, chart.height() - 1),
                     QPoint(chart.width() - 1, chart.height() - 1)})
        EXPECT_EQ(chart.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    EXPECT_EQ(model.MATS[2].TY, ELASTIC);  // typing stores nothing

    // What "OK" would refuse is not drawn: the chart says why instead.
    const struct {
        const char* Fy;
        const char* why;
    } refused[] = {
        {"5x", "No curve: Fy: '5x' is not a valid floating point value"},
        {"0", "No curve: material S355: Fy must be above 0, not 0"},
        {"-300", "No curve: material S355: Fy must be above 0, not -300"},
    };
    for (const auto& c : refused) {
        dialog.parameterEdit("Fy")->setText(QLatin1String(c.Fy));
        EXPECT_FALSE(dialog.chartMaterial().material) << c.Fy;
        EXPECT_EQ(dialog.curveNote->text(), QLatin1String(c.why));
        const QImage blank = dialog.chart();
        // The middle of the chart must be white, so no curve from an earlier valid value is left
        // standing next to the message.
        EXPECT_EQ(blank.pixelColor(blank.width() / 2, blank.height() / 2), QColor(Qt::white));
    }
    // A valid value must clear the message again, without reopening the window or choosing the
    // type anew.
    dialog.parameterEdit("Fy")->setText(QStringLiteral("355"));
    EXPECT_EQ(dialog.curveNote->text(), QString());
}

TEST(ShellSectionDialog, ApplySetsTheFormulationOfTheSelectedSectionOnly) {
    Model model = editorModel();
    ScriptedPrompts prompts;
    ShellSectionDialog dialog(model, prompts);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shell Section"));
    EXPECT_EQ(groupTitles(dialog), QStringList({"Shell Section Properties"}));
    for (const char* label :
         {"Shell Sec Name", "Shell Thickness", "Sec Material", "Shell Nonlinear Type"})
        EXPECT_TRUE(labelTexts(dialog).contains(QLatin1String(label))) << label;
    // The formulation is stored as the list index itself: NON_TY 0 is ShellMITC4 and 1 is
    // ShellDKGQ, with no offset of one as for the material types.
    EXPECT_EQ(items(dialog.nonlinearTypeList), QStringList({"ShellMITC4", "ShellDKGQ"}));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.applyButton->text(), QStringLiteral("Apply"));
    EXPECT_EQ(rows(dialog.sectionList), QStringList({"SLAB250", "WALL200", ""}));
    EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("SLAB250"));
    EXPECT_EQ(dialog.thicknessEdit->text(), QStringLiteral("250"));
    EXPECT_EQ(dialog.materialEdit->text(), QStringLiteral("C30"));
    EXPECT_EQ(dialog.nonlinearTypeList->currentText(), QStringLiteral("ShellMITC4"));
    // Only the formulation is stored: the rest cannot be typed in.
    for (QLineEdit* shown : {dialog.nameEdit, dialog.thicknessEdit, dialog.materialEdit})
        EXPECT_TRUE(shown->isReadOnly()) << shown->objectName().toStdString();

    dialog.nonlinearTypeList->setCurrentIndex(1);
    dialog.applyButton->click();
    EXPECT_EQ(model.AREASECS[1].NON_TY, 1);
    EXPECT_EQ(model.AREASECS[1].THICK, 250);
    // Neither the second section nor the unnamed third slot may take over the formulation applied
    // to the first.
    EXPECT_EQ(model.AREASECS[2].NON_TY, 0);
    EXPECT_EQ(model.AREASECS[3].NON_TY, 0);
    EXPECT_TRUE(dialog.isVisible());  // Apply keeps the window, OK closes it
    EXPECT_TRUE(prompts.questions.isEmpty());

    // Another section, a formulation chosen, then Close: it asks; Discard stores nothing.
    dialog.sectionList->setCurrentRow(1);
    EXPECT_EQ(dialog.materialEdit->text(), QString());  // no material
    dialog.nonlinearTypeList->setCurrentIndex(1);
    prompts.choices = {1};
    EXPECT_TRUE(dialog.closeClick());
    EXPECT_EQ(prompts.questions.back(),
              QStringLiteral("The changes to shell section WALL200 are not stored. Apply them?"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(model.AREASECS[2].NON_TY, 0);
    dialog.show();
    // Opening the window again starts at the first section, not at WALL200 where it was closed,
    // and shows the formulation that was applied there.
    EXPECT_EQ(dialog.sectionList->currentRow(), 0);
    EXPECT_EQ(dialog.nonlinearTypeList->currentText(), QStringLiteral("ShellDKGQ"));

    // Cancel keeps the window and the choice; Apply stores it as it closes; OK too.
    dialog.nonlinearTypeList->setCurrentIndex(0);
    prompts.choices = {-1};
    EXPECT_FALSE(dialog.closeClick());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.nonlinearTypeList->currentIndex(), 0);
    // The choice is still pending after Cancel, so the next Close asks again; Apply then stores
    // index 0 over the 1 set earlier.
    prompts.choices = {0};
    EXPECT_TRUE(dialog.closeClick());
    EXPECT_EQ(model.AREASECS[1].NON_TY, 0);
    dialog.show();
    dialog.nonlinearTypeList->setCurrentIndex(1);
    // OK stores without a question, even though the choice was not applied before.
    dialog.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(model.AREASECS[1].NON_TY, 1);
}

}  // namespace
}  // namespace kavrin
