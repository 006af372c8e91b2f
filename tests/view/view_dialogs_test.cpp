// The View Option, Show Load and Frame Properties windows: load on show, store on OK.
#include "view/frame_properties_dialog.h"
#include "view/show_load_dialog.h"
#include "view/view_option_dialog.h"

#include "qt_application.h"
#include "view_test_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kavrin {
namespace {

// Counts the emissions of a signal.
struct Counter {
    int n = 0;
    int count() const { return n; }
};
// The lambda and the caller share ownership of the counter, so it stays valid for as long as
// either the connection or the test still holds it. The lambda takes no arguments, which lets it
// connect to a signal with any parameter list.
template <class Sender, class Signal>
std::shared_ptr<Counter> countSignal(Sender* sender, Signal signal) {
    auto counter = std::make_shared<Counter>();
    QObject::connect(sender, signal, [counter] { ++counter->n; });
    return counter;
}

TEST(ViewOptionDialog, ShowsEveryFlagAndStoresOnOkOnly) {
    // Qt widgets can't be created before the application object exists, so this comes ahead of the
    // dialog.
    test::ensureQtApplication();
    ViewState view;  // start-up defaults
    ViewOptionDialog dialog(view);
    const char* captions[] = {"Node",          "Node Labels",  "Frame",          "Frame Labels",
                              "Frame Axis",    "Node Support", "Diaphragms",     "Hinge Circle",
                              "Shell Element", "Shell Labels", "Moment Release", "Solid Element",
                              "Solid Label"};
    // Same order as the captions, so index k names one flag in both arrays. Entry 6, Diaphragms,
    // is false by default, but the next statement overrides it.
    const bool defaults[] = {true,  false, true,  false, false, true, false,
                             false, true,  false, true,  true,  false};
    // Set after the dialog is built and before it is shown, so the check on box 6 passes only if
    // the flags are read on show, not just in the constructor.
    view.SHOW_DIAPH = 7;  // any non-zero value counts as shown
    dialog.show();
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(dialog.flagBoxes[size_t(k)]->text(), captions[k]);
        EXPECT_EQ(dialog.flagBoxes[size_t(k)]->objectName(),
                  QString::fromLatin1(displayFlagTable()[size_t(k)].name));
        // The k == 6 term accounts for the 7 stored in SHOW_DIAPH: defaults[6] is false, yet that
        // box must be checked.
        EXPECT_EQ(dialog.flagBoxes[size_t(k)]->isChecked(), defaults[k] || k == 6) << captions[k];
    }

    auto redraws = countSignal(&dialog, &ViewOptionDialog::redrawRequested);
    dialog.flagBoxes[0]->setChecked(false);  // Node
    dialog.flagBoxes[12]->setChecked(true);  // Solid Label
    dialog.cancelButton->click();            // Cancel
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(view.SHOW_NODE, -1);
    EXPECT_EQ(redraws->count(), 0);

    dialog.show();  // reloaded from the flags
    EXPECT_TRUE(dialog.flagBoxes[0]->isChecked());
    // The reload dropped the cancelled edits, so both are made again before OK.
    dialog.flagBoxes[0]->setChecked(false);
    dialog.flagBoxes[12]->setChecked(true);
    dialog.okButton->click();  // OK
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(view.SHOW_NODE, 0);
    EXPECT_EQ(view.SHOW_SOLID_LABEL, -1);
    // OK rewrites a flag whose box was left alone: the 7 loaded as checked comes back as -1, the
    // value used for shown.
    EXPECT_EQ(view.SHOW_DIAPH, -1);
    EXPECT_EQ(view.SHOW_FRAME, -1);
    EXPECT_EQ(redraws->count(), 1);
}

TEST(ShowLoadDialog, ListsTheCasesPreselectsTheFirstAndKeepsTheType) {
    test::ensureQtApplication();
    Model model = test::smallViewModel();
    ViewState view;
    ShowLoadDialog dialog(model, view);
    auto redraws = countSignal(&dialog, &ShowLoadDialog::redrawRequested);
    dialog.show();
    // Stops the test on a wrong count, because the item checks below rely on both entries being
    // there.
    ASSERT_EQ(dialog.loadCaseList->count(), 2);
    EXPECT_EQ(dialog.loadCaseList->itemText(0), "DEAD");
    EXPECT_EQ(dialog.loadCaseList->itemText(1), "LIVE");
    EXPECT_EQ(dialog.loadCaseList->currentIndex(), 0);
    EXPECT_EQ(dialog.loadTypeList->currentText(), "Point Force");

    dialog.loadCaseList->setCurrentIndex(1);
    dialog.loadTypeList->setCurrentIndex(1);
    dialog.okButton->click();  // OK
    EXPECT_FALSE(dialog.isVisible());
    // Load cases are numbered from 1, since slot 0 of LOADCASES is an empty placeholder: list
    // index 1, LIVE, is stored as case 2.
    EXPECT_EQ(view.SHOW_LOAD_CASE, 2);
    EXPECT_EQ(view.SHOW_LOAD_TYPE, LOAD_ELEMENT_LOAD);
    EXPECT_EQ(redraws->count(), 1);

    // Shown again: the first case again, the type as last chosen. Cancel keeps the settings.
    model.LOADCASES = {"", "WIND", "DEAD", "LIVE"};
    dialog.show();
    EXPECT_EQ(dialog.loadCaseList->count(), 3);
    EXPECT_EQ(dialog.loadCaseList->currentText(), "WIND");
    EXPECT_EQ(dialog.loadTypeList->currentText(), "Element Load");
    dialog.cancelButton->click();  // Cancel
    // WIND was preselected and OK would have stored it as 1, so the 2 shows that Cancel wrote
    // nothing.
    EXPECT_EQ(view.SHOW_LOAD_CASE, 2);
    EXPECT_EQ(redraws->count(), 1);

    // Without load cases OK turns the load display off.
    model.LOADCASES = {""};
    dialog.show();
    EXPECT_EQ(dialog.loadCaseList->count(), 0);
    // An empty combo box has current index -1, so there is no case to store and the result must be
    // 0.
    dialog.okButton->click();
    EXPECT_EQ(view.SHOW_LOAD_CASE, 0);
}

// Reads all 11 rows of one grid column, including the unused ones at the bottom, so the
// comparisons also prove that those are blank.
std::vector<QString> column(const FramePropertiesDialog& dialog, int c) {
    std::vector<QString> values;
    for (int row = 0; row <= 10; ++row)
        values.push_back(dialog.cell(row, c));
    return values;
}

TEST(FramePropertiesDialog, ShowsThePickedFrameUntilRefreshAndClearsThePickOnClose) {
    test::ensureQtApplication();
    Model model = test::smallViewModel();
    ViewState view;
    view.SEL_FRAME = 1;
    FramePropertiesDialog dialog(model, view);
    EXPECT_EQ(dialog.propertyGrid->rowCount(), 11);
    EXPECT_EQ(dialog.propertyGrid->columnCount(), 2);
    EXPECT_EQ(dialog.propertyGrid->columnWidth(0), 120);
    EXPECT_EQ(dialog.propertyGrid->columnWidth(1), 110);
    EXPECT_TRUE(dialog.frameEdit->isReadOnly());

    auto redraws = countSignal(&dialog, &FramePropertiesDialog::redrawRequested);
    dialog.show();
    EXPECT_EQ(dialog.frameEdit->text(), "1");
    EXPECT_EQ(column(dialog, 0),
              (std::vector<QString>{"Label", "Node i", "Node j", "Angle", "Section", "Element Type",
                                    "Material", "", "", "", ""}));
    EXPECT_EQ(column(dialog, 1),
              (std::vector<QString>{"1", "1", "2", "22.5", "B1", "1", "C35", "", "", "", ""}));

    // A later pick changes the highlight, not the window, also on Refresh.
    view.SEL_FRAME = 2;
    // Refresh reloads the frame taken at show, so the label stays 1 although SEL_FRAME is now 2,
    // and no redraw is requested.
    dialog.refreshButton->click();
    EXPECT_EQ(dialog.cell(0, 1), "1");
    EXPECT_EQ(redraws->count(), 0);

    dialog.okButton->click();  // OK closes
    EXPECT_FALSE(dialog.isVisible());
    // 0 means no frame is picked. Closing clears even the later pick of frame 2, which this window
    // never displayed, and asks for one redraw to remove the highlight.
    EXPECT_EQ(view.SEL_FRAME, 0);
    EXPECT_EQ(redraws->count(), 1);

    // The rigid beam: element type 7, no material.
    view.SEL_FRAME = 2;
    dialog.show();
    EXPECT_EQ(column(dialog, 1),
              (std::vector<QString>{"2", "2", "3", "0", "LINK", "7", "", "", "", "", ""}));
    // Closing without the OK button must do the same cleanup exactly once. The counter runs on
    // from the first closing, hence 2.
    dialog.close();  // the close box
    EXPECT_EQ(view.SEL_FRAME, 0);
    EXPECT_EQ(redraws->count(), 2);
}

}  // namespace
}  // namespace kavrin
