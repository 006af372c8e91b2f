// The Analysis Setting and Recorder Setting windows: what they show, what "OK" stores, the
// rounding of the reals to three digits and the refusal of bad numbers, which stores nothing.
#include "gui_test_support.h"
#include "support/test_support.h"
#include "tcl/analysis_setting_dialog.h"
#include "tcl/recorder_setting_dialog.h"

#include "s2k/importer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// The tests lean on this file's contents: DEAD is item 0 and case number 1, LATERAL is item 1 and
// case number 2, and the refusal messages further down quote its 2 load cases and 6 nodes. The
// import log is dropped on return, so a changed example shows up as failed expectations in the
// tests that use it.
Model modelWithCases() {
    Model model;
    ImportLog log;
    importModelFile(test::examplePath("portal2d.s2k"), model, nullptr, log);
    return model;  // load cases DEAD and LATERAL
}

// Reads the items in display order, so a comparison with a QStringList checks their sequence as
// well as their texts. An empty box gives an empty list.
QStringList items(const QComboBox* box) {
    QStringList list;
    for (int k = 0; k < box->count(); ++k)
        list.append(box->itemText(k));
    return list;
}

// Uses a model with nothing imported and untouched Settings, so the texts checked are the built-in
// defaults and both load case lists are empty.
TEST(AnalysisSettingDialog, FirstShowingOfTheDefaults) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    AnalysisSettingDialog dialog(model, settings, prompts);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Analysis Setting"));
    // The order matters as much as the wording, because ANA_TYPE is the position in this list plus
    // one: "Modal Analysis" is at index 3 and is stored as 4.
    EXPECT_EQ(items(dialog.analysisTypeList),
              QStringList({"Single Load Control", "Single Displacement Control", "Gravity+PushOver",
                           "Modal Analysis", "Time History Analysis", "D+L+Time Hist Analysis",
                           "MultipleSupport Excitation"}));
    EXPECT_EQ(items(dialog.shellElementList), QStringList({"ShellMITC4", "ShellNLDKGQ"}));
    EXPECT_EQ(dialog.analysisTypeList->currentText(), QStringLiteral("Single Load Control"));
    EXPECT_EQ(dialog.loadCaseList->count(), 0);
    EXPECT_EQ(dialog.loadVectorList->count(), 0);
    // Reals are shown with three significant digits and a three-digit exponent, so 1 reads
    // "1.00E+000", while integers are shown plain.
    const std::pair<QLineEdit*, const char*> edits[] = {{dialog.loadStepsEdit, "100"},
                                                        {dialog.loadFactorEdit, "1.00E+000"},
                                                        {dialog.controlNodeEdit, "1"},
                                                        {dialog.controlDispEdit, "1.00E-001"},
                                                        {dialog.controlDofEdit, "1"},
                                                        {dialog.analysisStepsEdit, "100"},
                                                        {dialog.integrationPointsEdit, "3"},
                                                        {dialog.rebarMaterialEdit, "1"},
                                                        {dialog.modesEdit, "12"}};
    for (auto [edit, text] : edits)
        EXPECT_EQ(edit->text(), QLatin1String(text)) << edit->objectName().toStdString();
    EXPECT_FALSE(dialog.aggregatorBox->isChecked());
    EXPECT_TRUE(dialog.ndMaterialBox->isChecked());
    EXPECT_TRUE(dialog.massBox->isChecked());
    EXPECT_EQ(dialog.shellElementList->currentText(), QStringLiteral("ShellMITC4"));

    // Confirmed without changes: everything stays, except the case numbers, which have no
    // entry in the empty lists.
    ASSERT_TRUE(dialog.okClick());
    EXPECT_FALSE(dialog.isVisible());
    // An empty list has current index -1, and the stored case number is the index plus one, so
    // both case numbers become 0. The rest of this object keeps its defaults.
    Settings expected;
    expected.ANA_LCASE = 0;
    expected.ANA_LVEC = 0;
    const SettingInfo* differs = nullptr;
    // Compares through the settings table, so an entry added to the table is covered without a
    // change here. The first entry that differs is kept for the failure message.
    for (const SettingInfo& info : settingTable())
        if (settingText(settings, info) != settingText(expected, info))
            differs = differs ? differs : &info;
    // GoogleTest evaluates the streamed text when the expectation fails, and then the pointer is
    // not null. On success the name is not read.
    EXPECT_EQ(differs, nullptr) << differs->name;
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(AnalysisSettingDialog, ShowsTheLoadCasesAndRoundsRealsToThreeDigits) {
    ScriptedPrompts prompts;
    Model model = modelWithCases();
    Settings settings;
    // Type 4 must select index 3 and load case 2 must select index 1, since both settings count
    // from one and list indexes from zero.
    settings.ANA_TYPE = 4;
    settings.ANA_LCASE = 2;
    settings.ANA_LVEC = 5;  // no such case: a modal analysis does not read it
    // More digits than the field shows: 1.23456 becomes "1.23E+000" and -0.098765 becomes
    // "-9.88E-002". The negative value also checks that rounding goes by magnitude, 9.8765 to
    // 9.88.
    settings.ANA_LFACTOR = 1.23456;
    settings.CTRL_DISP = -0.098765;
    AnalysisSettingDialog dialog(model, settings, prompts);
    dialog.show();

    EXPECT_EQ(items(dialog.loadCaseList), QStringList({"DEAD", "LATERAL"}));
    EXPECT_EQ(items(dialog.loadVectorList), QStringList({"DEAD", "LATERAL"}));
    EXPECT_EQ(dialog.analysisTypeList->currentIndex(), 3);
    EXPECT_EQ(dialog.loadCaseList->currentIndex(), 1);
    // Case 5 is beyond the two items, so the list is left blank instead of falling back to the
    // first case.
    EXPECT_EQ(dialog.loadVectorList->currentIndex(), -1);
    EXPECT_EQ(dialog.loadFactorEdit->text(), QStringLiteral("1.23E+000"));
    EXPECT_EQ(dialog.controlDispEdit->text(), QStringLiteral("-9.88E-002"));

    ASSERT_TRUE(dialog.okClick());
    // "OK" reads the shown text back, so the rounded value replaces the precise one even though
    // nobody edited the field. Exact comparison works because the text and the literal stand for
    // the same decimal number.
    EXPECT_EQ(settings.ANA_LFACTOR, 1.23);
    EXPECT_EQ(settings.CTRL_DISP, -0.0988);
    EXPECT_EQ(settings.ANA_TYPE, 4);
    EXPECT_EQ(settings.ANA_LCASE, 2);
    // The blank list is stored as -1 + 1 = 0, so the unusable 5 is not kept.
    EXPECT_EQ(settings.ANA_LVEC, 0);

    // Shown again: the lists are filled afresh, not doubled.
    dialog.show();
    EXPECT_EQ(dialog.loadCaseList->count(), 2);
}

// One step of "OK", in the order it stores: how the test changes the control and how it
// reads the setting back.
struct StoreStep {
    // Names the step in failure messages; it is not used to look the setting up.
    const char* setting;
    std::function<void(AnalysisSettingDialog&)> change;
    // Tests for the new value, not for a difference from the old one. The new value must therefore
    // differ from the default, or the tests that expect nothing to be stored would fail without
    // cause.
    std::function<bool(const Settings&)> changed;
};

// Each change must be acceptable alone and together with all the others, since the tests use the
// steps both ways; DAMP_MODES is 3, for instance, because NUM_MODES is also set to 3. The
// conversions differ by control: index 1 gives 2 for the load cases, DAMP_TYPE and DAMP_STIFFNESS,
// but 1 for SHELL_ELEM_TYPE, and a ticked box gives -1, an unticked one 0.
std::vector<StoreStep> storeSteps() {
    return {
        {"ANA_NSTEP", [](auto& d) { d.loadStepsEdit->setText("7"); },
         [](auto& s) { return s.ANA_NSTEP == 7; }},
        {"ANA_LFACTOR", [](auto& d) { d.loadFactorEdit->setText("2.5E+000"); },
         [](auto& s) { return s.ANA_LFACTOR == 2.5; }},
        {"ANA_LCASE", [](auto& d) { d.loadCaseList->setCurrentIndex(1); },
         [](auto& s) { return s.ANA_LCASE == 2; }},
        {"ANA_LVEC", [](auto& d) { d.loadVectorList->setCurrentIndex(1); },
         [](auto& s) { return s.ANA_LVEC == 2; }},
        {"ANA_TYPE", [](auto& d) { d.analysisTypeList->setCurrentIndex(6); },
         [](auto& s) { return s.ANA_TYPE == 7; }},
        {"REBAR_MAT", [](auto& d) { d.rebarMaterialEdit->setText("4"); },
         [](auto& s) { return s.REBAR_MAT == 4; }},
        {"NUM_INTGR_PTS", [](auto& d) { d.integrationPointsEdit->setText("5"); },
         [](auto& s) { return s.NUM_INTGR_PTS == 5; }},
        {"DISP_NSTEP", [](auto& d) { d.analysisStepsEdit->setText("60"); },
         [](auto& s) { return s.DISP_NSTEP == 60; }},
        {"CTRL_DOF", [](auto& d) { d.controlDofEdit->setText("2"); },
         [](auto& s) { return s.CTRL_DOF == 2; }},
        {"CTRL_DISP", [](auto& d) { d.controlDispEdit->setText("0.5"); },
         [](auto& s) { return s.CTRL_DISP == 0.5; }},
        {"CTRL_NODE", [](auto& d) { d.controlNodeEdit->setText("6"); },
         [](auto& s) { return s.CTRL_NODE == 6; }},
        {"SEC_AGGREGATOR", [](auto& d) { d.aggregatorBox->setChecked(true); },
         [](auto& s) { return s.SEC_AGGREGATOR == -1; }},
        {"NUM_MODES", [](auto& d) { d.modesEdit->setText("3"); },
         [](auto& s) { return s.NUM_MODES == 3; }},
        {"GEN_NDMAT", [](auto& d) { d.ndMaterialBox->setChecked(false); },
         [](auto& s) { return s.GEN_NDMAT == 0; }},
        {"GEN_MASS", [](auto& d) { d.massBox->setChecked(false); },
         [](auto& s) { return s.GEN_MASS == 0; }},
        {"SHELL_ELEM_TYPE", [](auto& d) { d.shellElementList->setCurrentIndex(1); },
         [](auto& s) { return s.SHELL_ELEM_TYPE == 1; }},
        {"DAMP_TYPE", [](auto& d) { d.dampingTypeBox->setCurrentIndex(1); },
         [](auto& s) { return s.DAMP_TYPE == 2; }},
        {"DAMP_RATIO", [](auto& d) { d.dampingRatioEdit->setText("0.03"); },
         [](auto& s) { return s.DAMP_RATIO == 0.03; }},
        {"DAMP_MODE_I", [](auto& d) { d.dampingModeIEdit->setText("2"); },
         [](auto& s) { return s.DAMP_MODE_I == 2; }},
        {"DAMP_MODE_J", [](auto& d) { d.dampingModeJEdit->setText("4"); },
         [](auto& s) { return s.DAMP_MODE_J == 4; }},
        {"DAMP_STIFFNESS", [](auto& d) { d.dampingStiffnessBox->setCurrentIndex(1); },
         [](auto& s) { return s.DAMP_STIFFNESS == 2; }},
        {"DAMP_MODES", [](auto& d) { d.dampingModesEdit->setText("3"); },
         [](auto& s) { return s.DAMP_MODES == 3; }},
        {"NUM_DIGITS", [](auto& d) { d.digitsEdit->setText("8"); },
         [](auto& s) { return s.NUM_DIGITS == 8; }},
    };
}

// Every control in the table is changed first, so a setting written by mistake on the way out
// would be caught by its own check.
TEST(AnalysisSettingDialog, CancelHidesTheWindowAndStoresNothing) {
    ScriptedPrompts prompts;
    Model model = modelWithCases();
    Settings settings;
    AnalysisSettingDialog dialog(model, settings, prompts);
    dialog.show();
    for (const StoreStep& step : storeSteps())
        step.change(dialog);
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    // Clicks the real button, so its connection to the dialog is tested too.
    dialog.cancelButton->click();
    EXPECT_FALSE(dialog.isVisible());
    for (const StoreStep& step : storeSteps())
        EXPECT_FALSE(step.changed(settings)) << step.setting;
}

// All the controls are first given good new values and then one is spoilt. If "OK" stored fields
// while still checking others, some of the good values would turn up in the settings.
TEST(AnalysisSettingDialog, ABadFieldStoresNothing) {
    struct Case {
        // Must equal the widget's object name exactly, because the result of findChild is used
        // without a null check.
        const char* edit;  // the control holding the bad text
        const char* text;
        const char* message;
    };
    // The rows cover text that is not a number, numbers out of range and settings in conflict. In
    // the last row 4 is within what the field accepts, but the steps have already set the modal
    // number to 3, so the refusal comes from comparing the two settings.
    const Case cases[] = {
        {"loadStepsEdit", "ten", "Load Steps: 'ten' is not a valid integer value"},
        {"loadFactorEdit", "1,5", "Load Factor: '1,5' is not a valid floating point value"},
        {"integrationPointsEdit", "3.0",
         "Force/Disp Beam Column numIntgrPts: '3.0' is not a valid integer value"},
        {"controlDispEdit", "", "Control Disp: '' is not a valid floating point value"},
        {"controlNodeEdit", "1OO", "Control Node: '1OO' is not a valid integer value"},
        {"modesEdit", "12 modes", "Modal Number: '12 modes' is not a valid integer value"},
        // Numbers outside the range of their setting.
        {"modesEdit", "-5", "Modal Number: must be from 1 to 100000, not -5"},
        {"loadStepsEdit", "0", "Load Steps: must be 1 or more, not 0"},
        {"controlDofEdit", "7", "Control Dof: must be from 1 to 6, not 7"},
        {"integrationPointsEdit", "11",
         "Force/Disp Beam Column numIntgrPts: must be from 2 to 10, not 11"},
        {"dampingRatioEdit", "1.5", "Damping Ratio: must be from 0 to 1, not 1.5"},
        {"dampingModeJEdit", "1", "Mode J: must be from 2 to 100000, not 1"},
        {"digitsEdit", "18", "Significant Digits: must be from 4 to 17, not 18"},
        // Settings that contradict each other or do not fit the model.
        {"dampingModesEdit", "4", "DAMP_MODES is 4, above NUM_MODES (3)"},
    };
    const std::vector<StoreStep> steps = storeSteps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Prompts, settings and dialog are made anew for each row, so the error list can be
        // compared whole and no earlier row's values remain.
        ScriptedPrompts prompts;
        Model model = modelWithCases();
        Settings settings;
        AnalysisSettingDialog dialog(model, settings, prompts);
        dialog.show();
        for (const StoreStep& step : steps)
            step.change(dialog);
        // Has to come after the steps: the NUM_MODES step would otherwise overwrite a bad "12
        // modes" with "3" and the row would be accepted.
        dialog.findChild<QLineEdit*>(c.edit)->setText(c.text);

        EXPECT_FALSE(dialog.okClick());
        // A refused window stays open with the entries in it, and the user gets exactly one
        // message.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompts.errors, QStringList({c.message}));
        // Every field is checked before any is stored: nothing is half-applied.
        for (const StoreStep& step : steps)
            EXPECT_FALSE(step.changed(settings)) << step.setting;
    }
}

// After an import, a load vector left blank or a control node the model lacks is said at "OK",
// the field in question taking the focus; an analysis that reads neither stores them.
TEST(AnalysisSettingDialog, RefusesAPushoverThatCannotPushTheModel) {
    struct Case {
        // The ANA_TYPE value, one above the index in the analysis type list.
        int type;
        int lvec;      // item of the load vector list, -1 blank
        const char* node;
        const char* message;  // empty when stored
        // Object name of the control expected to have the focus after a refusal; empty when the
        // row is stored.
        const char* focus;
    };
    // In the first row a blank list (-1) gives ANA_LVEC 0, which names no case. In the third, item
    // 0 is case 1, DEAD, which has no load along the default direction 1. The fourth passes with
    // LATERAL and an existing node. The last has both a blank vector and the missing node 99, yet
    // is stored, because type 1 reads neither.
    const Case cases[] = {
        {2, -1, "5", "Load vector ANA_LVEC = 0 names no load case of the model (it has 2)",
         "loadVectorList"},
        {3, 1, "99", "Control node 99 is not a node of the model (it has 6 nodes)",
         "controlNodeEdit"},
        {2, 0, "5",
         "Load case DEAD (ANA_LVEC = 1) has no load along direction 1 (CTRL_DOF) to push control "
         "node 5 with",
         "loadVectorList"},
        {3, 1, "5", "", ""},
        {1, -1, "99", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedPrompts prompts;
        Model model = modelWithCases();
        Settings settings;
        AnalysisSettingDialog dialog(model, settings, prompts);
        dialog.show();
        dialog.activateWindow();
        dialog.analysisTypeList->setCurrentIndex(c.type - 1);
        dialog.loadVectorList->setCurrentIndex(c.lvec);
        dialog.controlNodeEdit->setText(c.node);
        const bool stored = dialog.okClick();
        // An empty message marks a row that should be accepted, so the first character decides the
        // expected result.
        EXPECT_EQ(stored, *c.message == 0);
        if (stored) {
            EXPECT_EQ(settings.ANA_TYPE, c.type);
            // An accepted row has no message and no focus to check.
            continue;
        }
        EXPECT_EQ(prompts.errors, QStringList({c.message}));
        // The refused rows try types 2 and 3, so the default 1 shows that the chosen type was not
        // stored.
        EXPECT_EQ(settings.ANA_TYPE, 1);
        // For a window, focusWidget gives the child that has the focus or would get it on
        // activation, so the check does not depend on the window system making the window active.
        EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), c.focus);
    }
}

TEST(AnalysisSettingDialog, LoadsTheModalNumberAndTheShellElementLikeTheOtherFields) {
    // A project or --set changed them: the window shows them, so that an OK pressed for another
    // field keeps them.
    ScriptedPrompts prompts;
    Model model = modelWithCases();
    Settings settings;
    AnalysisSettingDialog dialog(model, settings, prompts);
    dialog.show();
    // Shown once with the defaults and hidden before the settings change. The second showing must
    // therefore read the caller's settings again; values loaded just once would still read 12 and
    // ShellMITC4.
    dialog.hide();
    settings.NUM_MODES = 40;
    settings.SHELL_ELEM_TYPE = 1;
    dialog.show();
    EXPECT_EQ(dialog.modesEdit->text(), QStringLiteral("40"));
    EXPECT_EQ(dialog.shellElementList->currentText(), QStringLiteral("ShellNLDKGQ"));
    // Edits an unrelated field, so that "OK" writes the modal number and shell element back from
    // what the window shows.
    dialog.loadStepsEdit->setText("50");
    ASSERT_TRUE(dialog.okClick());
    EXPECT_EQ(settings.ANA_NSTEP, 50);
    EXPECT_EQ(settings.NUM_MODES, 40);
    EXPECT_EQ(settings.SHELL_ELEM_TYPE, 1);
}

TEST(AnalysisSettingDialog, EveryStepStoresOnlyItsOwnSetting) {
    // Each change alone, confirmed: exactly its setting moves, so the table above maps every
    // control to the right setting.
    const std::vector<StoreStep> steps = storeSteps();
    // A new dialog with default settings for each step keeps the changes from adding up. Every
    // step's check is then run against the result, which also catches a control that writes a
    // second setting.
    for (const StoreStep& only : steps) {
        ScriptedPrompts prompts;
        Model model = modelWithCases();
        Settings settings;
        AnalysisSettingDialog dialog(model, settings, prompts);
        dialog.show();
        only.change(dialog);
        // Each change has to pass validation with everything else at its default: 3 damping modes,
        // for instance, are fine beside the default 12 modes.
        ASSERT_TRUE(dialog.okClick()) << only.setting;
        // The two loops walk the same vector, so equal addresses mean the same step. The check
        // must be true for that one and false for all the others.
        for (const StoreStep& step : steps)
            EXPECT_EQ(step.changed(settings), &step == &only)
                << only.setting << " changed " << step.setting;
    }
}

// A flag is stored as -1 for on and 0 for off, but is read as on for any non-zero value. The file
// mode is the list index itself, without the offset of one that ANA_TYPE has.
TEST(RecorderSettingDialog, LoadsAndStoresTheFlagsAndTheFileMode) {
    ScriptedPrompts prompts;
    Settings settings;
    settings.REC_NODE_DISP = 0;
    settings.REC_SEC_DEFORM = 1;  // any non-zero value is on
    settings.REC_MODAL = -1;
    settings.REC_FILE_MODE = 1;
    RecorderSettingDialog dialog(settings, prompts);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recorder Setting"));
    // In the same order as the expected states in shown below, which are matched by position. The
    // double space in the stress-strain caption is part of the expected text.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {dialog.nodeDisplacementBox, "Displacement of All Nodes"},
        {dialog.elementForceBox, "Element Force of All Frames"},
        {dialog.sectionDeformationBox, "Force/Disp Beam Column Section Deformation"},
        {dialog.sectionStressBox, "Force/Disp Beam Column Section  Stress-Strain"},
        {dialog.modeShapeBox, "Modal Shape"},
    };
    for (auto [box, caption] : boxes)
        EXPECT_EQ(box->text(), QLatin1String(caption));
    EXPECT_EQ(items(dialog.fileLayoutList),
              QStringList({"Separate With 100 Elements", "Export With Single File"}));

    // Elements 1 and 3, element force and section stress, were not set above, so they show the
    // defaults, which are off. The section deformation flag of 1 shows as ticked just like the -1
    // of the modal shape.
    const bool shown[] = {false, false, true, false, true};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(boxes[k].first->isChecked(), shown[k]) << k;
    EXPECT_EQ(dialog.fileLayoutList->currentIndex(), 1);

    // Covers switching on, switching off and changing the layout. The element force and modal
    // shape boxes are left alone, to check that "OK" writes their values back as they were.
    dialog.nodeDisplacementBox->setChecked(true);
    dialog.sectionDeformationBox->setChecked(false);
    dialog.sectionStressBox->setChecked(true);
    dialog.fileLayoutList->setCurrentIndex(0);
    ASSERT_TRUE(dialog.okClick());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings.REC_NODE_DISP, -1);
    EXPECT_EQ(settings.REC_ELE_FORCE, 0);
    EXPECT_EQ(settings.REC_SEC_DEFORM, 0);
    EXPECT_EQ(settings.REC_SEC_STRESS, -1);
    EXPECT_EQ(settings.REC_MODAL, -1);
    EXPECT_EQ(settings.REC_FILE_MODE, 0);

    // Closed without "OK": nothing stored, and the next showing discards the edits.
    dialog.show();
    dialog.elementForceBox->setChecked(true);
    // Closes the window itself rather than using a button, so this way out must not store anything
    // either.
    dialog.close();
    EXPECT_EQ(settings.REC_ELE_FORCE, 0);
    // The box is filled again from the settings, where REC_ELE_FORCE is still 0, so the abandoned
    // tick is gone.
    dialog.show();
    EXPECT_FALSE(dialog.elementForceBox->isChecked());
}

}  // namespace
}  // namespace kavrin
