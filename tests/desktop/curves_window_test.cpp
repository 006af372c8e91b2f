// The Curves window: its choices loaded from the analysis settings, the three kinds of curve on
// the tower's OpenSees output, the exports, the errors, and nodes clicked in the model view.
#include "results/curves_window.h"

#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "tcl/script_window.h"
#include "view/frame_properties_dialog.h"
#include "view/model_view_widget.h"

#include <QAbstractAxis>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

using test::qtPath;
using test::ScriptedPrompts;

QString towerResult(const std::string& folder, const std::string& file) {
    return qtPath(test::fixturePath("tower/" + folder + "/" + file));
}

// The main window, shown, with the tower imported and the settings of one of its runs.
struct TowerCurves {
    // The prompts come first because the window keeps to them for as long as it lives; the curves
    // window belongs to the main window.
    ScriptedPrompts prompts;
    MainWindow window{prompts};
    CurvesWindow* curves = window.curvesWindow();

    // The settings are filled in before the Curves action is triggered, because the window takes
    // its choices from them when it is shown. Set afterwards, the node field would not hold 142.
    explicit TowerCurves(int anaType) {
        window.show();
        EXPECT_TRUE(
            window.importDialog()->importFile(qtPath(test::fixturePath("tower/tower.s2k"))));
        Settings& s = window.settings();
        s.ANA_TYPE = anaType;
        s.ANA_LCASE = 1;
        s.ANA_LVEC = 2;
        s.CTRL_NODE = 142;
        window.action("Curves")->trigger();
    }
    // Picks any file of the tower's result folder FOLDER, then draws.
    bool drawFrom(const std::string& folder) {
        prompts.openAnswers = {towerResult(folder, "node0.out")};
        EXPECT_TRUE(curves->chooseFolder());
        return curves->draw();
    }
    // Asked of the view each time and not kept, because every draw puts a new chart in place and
    // deletes the old one.
    QChart* chart() const { return curves->chartView->chart(); }
    QString axisTitle(Qt::Orientation orientation) const {
        const auto axes = chart()->axes(orientation);
        // After a failed draw the chart may have no axes, and first() must not be called on an
        // empty list.
        return axes.isEmpty() ? QString() : axes.first()->titleText();
    }
};

TEST(CurvesWindow, OpensFromThePostMenuWithTheChoicesOfTheAnalysis) {
    TowerCurves t(GRAVITY_PUSHOVER);
    CurvesWindow* c = t.curves;
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Curves"));
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isModal());
    EXPECT_EQ(c->analysisLabel->text(), QStringLiteral("Analysis Case: Gravity+PushOver"));
    EXPECT_EQ(c->kindBox->currentText(), QStringLiteral("Load–displacement"));
    EXPECT_EQ(c->nodesEdit->text(), QStringLiteral("142"));
    EXPECT_EQ(c->dofBox->currentIndex(), 0);
    EXPECT_TRUE(c->baseShearBox->isEnabled());
    EXPECT_TRUE(c->gravityBox->isEnabled());
    EXPECT_TRUE(c->folderEdit->text().isEmpty());  // no script was run or saved yet
    EXPECT_FALSE(c->csvButton->isEnabled());       // nothing on show

    // Shown again after the analysis changed: its curve and choices.
    c->closeButton->click();
    EXPECT_FALSE(c->isVisible());
    t.window.settings().ANA_TYPE = MODAL_ANALYSIS;
    t.window.action("Curves")->trigger();
    EXPECT_EQ(c->kindBox->currentText(), QStringLiteral("Modal periods"));
    // Periods belong to the whole structure, so there is no node, direction or base shear to
    // choose.
    EXPECT_FALSE(c->nodesEdit->isEnabled());
    EXPECT_FALSE(c->dofBox->isEnabled());
    EXPECT_FALSE(c->baseShearBox->isEnabled());
    t.window.settings().ANA_TYPE = TIME_HISTORY;
    t.window.settings().CTRL_DOF = 2;
    c->hide();
    t.window.action("Curves")->trigger();
    EXPECT_EQ(c->kindBox->currentText(), QStringLiteral("Response history"));
    // The direction in the settings counts from 1 and the box from 0, so direction 2 is index 1.
    EXPECT_EQ(c->dofBox->currentIndex(), 1);
    EXPECT_FALSE(c->gravityBox->isEnabled());
}

TEST(CurvesWindow, DrawsThePushoverAndItsBaseShear) {
    TowerCurves t(GRAVITY_PUSHOVER);
    ASSERT_TRUE(t.drawFrom("pushover"));
    EXPECT_EQ(t.curves->folderEdit->text(), qtPath(test::fixturePath("tower/pushover")));
    ASSERT_TRUE(t.curves->curve());
    const Curve& curve = *t.curves->curve();
    ASSERT_EQ(curve.series.size(), 1u);
    EXPECT_EQ(curve.series[0].x.back(), 50);
    EXPECT_DOUBLE_EQ(curve.series[0].y.back(), 42.1783);
    ASSERT_EQ(t.chart()->series().size(), 1);
    auto* line = qobject_cast<QXYSeries*>(t.chart()->series().first());
    ASSERT_TRUE(line);
    // Steps 100 to 200 of the file are drawn, both ends included, which makes 101 points; the
    // gravity steps before them are left out until their box is ticked.
    EXPECT_EQ(line->count(), 101);  // from the end of gravity on
    EXPECT_EQ(t.chart()->title(), QStringLiteral("Pushover, case PUSH: node 142, X"));
    EXPECT_EQ(t.axisTitle(Qt::Horizontal), QStringLiteral("Displacement X (mm)"));
    EXPECT_EQ(t.axisTitle(Qt::Vertical), QStringLiteral("Load factor"));
    EXPECT_TRUE(t.curves->csvButton->isEnabled());

    // Every draw replaces the chart; the one before is gone, not kept alive behind the view.
    QPointer<QChart> before = t.chart();
    t.curves->baseShearBox->setChecked(true);
    t.curves->gravityBox->setChecked(true);
    ASSERT_TRUE(t.curves->draw());
    EXPECT_TRUE(before.isNull());
    // With the gravity phase included there are two series, gravity first and the pushover second,
    // so the pushover moves from index 0 to index 1.
    EXPECT_EQ(t.chart()->series().size(), 2);
    EXPECT_EQ(t.axisTitle(Qt::Vertical), QStringLiteral("Base shear (N)"));
    // Base shear is the load factor times the load of the case at factor 1, here 55000 N: 42.1783
    // x 55000 = 2319806.5 N at the last step.
    EXPECT_DOUBLE_EQ(t.curves->curve()->series[1].y.back(), 42.1783 * 55000);
    EXPECT_TRUE(t.prompts.errors.isEmpty());
}

TEST(CurvesWindow, ExportsTheChartAndItsData) {
    // The folder of the last export is remembered between runs of the program. It is cleared
    // first, or the first proposal would depend on what was exported before this test.
    QSettings().remove(QStringLiteral("folders/curve"));
    TowerCurves t(GRAVITY_PUSHOVER);
    ASSERT_TRUE(t.drawFrom("pushover"));
    test::TempDir dir;
    // The prompts hand out these answers in order, one for each export, so the order has to match
    // that of the three calls below.
    t.prompts.saveAnswers = {qtPath(dir.file("push.csv")), qtPath(dir.file("push.png")),
                             qtPath(dir.file("push.svg"))};
    ASSERT_TRUE(t.curves->exportCsv());
    ASSERT_TRUE(t.curves->exportPng());
    ASSERT_TRUE(t.curves->exportSvg());
    EXPECT_EQ(t.prompts.saveFilters, QStringList({"CSV (*.csv)", "PNG (*.png)", "SVG (*.svg)"}));
    // The first export is proposed beside the results, the next where the last one went.
    EXPECT_EQ(t.prompts.saveProposals, QStringList({t.curves->folder(), qtPath(dir.path().string()),
                                                    qtPath(dir.path().string())}));

    const std::string csv = test::readBytes(dir.file("push.csv"));
    // Step 100 is the end of gravity, where the pushover begins with factor 0. Each step after it
    // adds 0.5 mm, so step 200 is at 50 mm.
    EXPECT_TRUE(
        csv.starts_with("step,phase,Displacement X (mm),Load factor\n"
                        "100,Pushover (case PUSH),1.73693E-15,0\n"
                        "101,Pushover (case PUSH),0.5,0.421783\n"));
    EXPECT_TRUE(csv.ends_with("200,Pushover (case PUSH),50,42.1783\n"));
    // The picture of the chart on show, at twice its pixels.
    const QImage png(qtPath(dir.file("push.png")));
    EXPECT_EQ(png.size(), t.curves->chartView->size() * 2);
    const std::string svg = test::readBytes(dir.file("push.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);

    // Cancelled: nothing asked of the file system.
    EXPECT_FALSE(t.curves->exportCsv());
}

TEST(CurvesWindow, ExportsNamedWithoutAnExtensionGetThatOfTheirKind) {
    TowerCurves t(GRAVITY_PUSHOVER);
    ASSERT_TRUE(t.drawFrom("pushover"));
    test::TempDir dir;
    t.prompts.saveAnswers = {qtPath(dir.file("pushover")), qtPath(dir.file("chart")),
                             qtPath(dir.file("drawing")), qtPath(dir.file("data.txt"))};
    ASSERT_TRUE(t.curves->exportCsv());
    ASSERT_TRUE(t.curves->exportPng());
    ASSERT_TRUE(t.curves->exportSvg());
    ASSERT_TRUE(t.curves->exportCsv());
    EXPECT_TRUE(test::readBytes(dir.file("pushover.csv")).starts_with("step,phase,"));
    EXPECT_FALSE(QImage(qtPath(dir.file("chart.png"))).isNull());
    EXPECT_NE(test::readBytes(dir.file("drawing.svg")).find("<svg"), std::string::npos);
    // A name with an extension of its own keeps it.
    EXPECT_TRUE(test::readBytes(dir.file("data.txt")).starts_with("step,phase,"));
    // The extension is added before writing, so no file is left under the bare name.
    EXPECT_FALSE(std::filesystem::exists(dir.file("pushover")));
}

TEST(CurvesWindow, FollowsTheAnalysisTypeWhenTheSettingsChange) {
    TowerCurves t(GRAVITY_PUSHOVER);
    ASSERT_TRUE(t.drawFrom("pushover"));
    // Analysis Case changed to a time history while the window stays open.
    t.window.settings().ANA_TYPE = TIME_HISTORY;
    ASSERT_TRUE(t.drawFrom("time-history")) << t.prompts.errors.join("\n").toStdString();
    EXPECT_EQ(t.curves->curve()->kind, CurveKind::ResponseHistory);
    EXPECT_EQ(t.curves->kindBox->currentText(), QStringLiteral("Response history"));
    EXPECT_EQ(t.curves->analysisLabel->text(),
              QStringLiteral("Analysis Case: Time History Analysis"));
    // A curve the user chose for the same analysis is kept.
    t.curves->kindBox->setCurrentIndex(int(CurveKind::ModalPeriods));
    t.prompts.openAnswers = {towerResult("modal", "Periods.txt")};
    ASSERT_TRUE(t.curves->chooseFolder());
    ASSERT_TRUE(t.curves->draw());
    EXPECT_EQ(t.curves->curve()->kind, CurveKind::ModalPeriods);
}

TEST(CurvesWindow, TheHeadingAndTheBoxesFollowWhatApplies) {
    // Back in the window after the analysis changed: its heading says so before any Draw.
    TowerCurves t(GRAVITY_PUSHOVER);
    EXPECT_EQ(t.curves->analysisLabel->text(), QStringLiteral("Analysis Case: Gravity+PushOver"));
    t.window.settings().ANA_TYPE = TIME_HISTORY;
    // Sent by hand because a test cannot count on the window system to activate the window.
    // sendEvent returns once the event is handled, so the label can be read right away.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(t.curves, &activate);
    EXPECT_EQ(t.curves->analysisLabel->text(),
              QStringLiteral("Analysis Case: Time History Analysis"));

    // A box that does not apply to the curve is not left ticked.
    t.window.settings().ANA_TYPE = GRAVITY_PUSHOVER;
    QCoreApplication::sendEvent(t.curves, &activate);
    // Both boxes are ticked while the pushover allows them, so that the change of curve has
    // something to clear. A tick left in a disabled box could not be removed by the user.
    t.curves->baseShearBox->setChecked(true);
    t.curves->gravityBox->setChecked(true);
    t.curves->kindBox->setCurrentIndex(int(CurveKind::ResponseHistory));
    for (const QCheckBox* box : {t.curves->baseShearBox, t.curves->gravityBox}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
}

TEST(CurvesWindow, ModalPeriodsShowTheirTableAndBars) {
    TowerCurves t(MODAL_ANALYSIS);
    EXPECT_FALSE(t.curves->periodTable->isVisible());
    t.prompts.openAnswers = {towerResult("modal", "Periods.txt")};
    ASSERT_TRUE(t.curves->chooseFolder());
    ASSERT_TRUE(t.curves->draw());
    QTableWidget* table = t.curves->periodTable;
    EXPECT_TRUE(table->isVisible());
    ASSERT_EQ(table->rowCount(), 3);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers.append(table->horizontalHeaderItem(c)->text());
    EXPECT_EQ(headers, QStringList({"Mode", "λ", "ω (rad/s)", "T (s)", "f (Hz)", "X %", "Y %",
                                    "RZ %", "ΣX %", "ΣY %", "ΣRZ %"}));
    // The mass ratios of ModalProperties.txt: the tower's three modes reach 90 % nowhere.
    const QStringList first = {"1", "132.373", "11.5053", "0.546111", "1.83113", "0",
                               "77.9714", "0", "0", "77.9714", "0"};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(table->item(0, c)->text(), first[c]) << c;
    // Columns 8 to 10 hold the sums over the modes, and bold is the mark for the mode at which a
    // sum reaches 90 %.
    for (int row = 0; row < 3; ++row)
        for (int c = 8; c < 11; ++c)
            EXPECT_FALSE(table->item(row, c)->font().bold()) << row << " " << c;
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("0.178754"));
    ASSERT_EQ(t.chart()->series().size(), 1);
    EXPECT_TRUE(qobject_cast<QBarSeries*>(t.chart()->series().first()));
    EXPECT_EQ(t.axisTitle(Qt::Vertical), QStringLiteral("Period T (s)"));

    // Back to a line chart: the table goes.
    t.curves->kindBox->setCurrentIndex(int(CurveKind::ResponseHistory));
    // The analysis is changed along with the curve: drawing compares the type in the settings with
    // the last one it saw, and a time history brings up the same curve as chosen here.
    t.window.settings().ANA_TYPE = TIME_HISTORY;
    ASSERT_TRUE(t.drawFrom("time-history"));
    EXPECT_FALSE(table->isVisible());
}

// The sum that first reaches 90 % of the mass in each direction is marked; a run without
// ModalProperties.txt shows the periods alone.
TEST(CurvesWindow, TheModeWhereTheMassReachesNinetyPercentIsMarked) {
    TowerCurves t(MODAL_ANALYSIS);
    test::TempDir dir;
    dir.write("Periods.txt", "63.3676 2716.88 19612.9\n");
    dir.write("ModalProperties.txt",
              "* 9. MODAL PARTICIPATION MASS RATIOS (%):\n"
              "#          MODE            MX            MY           RMZ\n"
              "              1       72.6683             0       27.2211\n"
              "              2       21.5447             0       52.7147\n"
              "              3       5.78695             0       20.0642\n\n"
              "* 10. MODAL PARTICIPATION MASS RATIOS (%) (cumulative):\n"
              "#          MODE            MX            MY           RMZ\n"
              "              1       72.6683             0       27.2211\n"
              "              2        94.213             0       79.9358\n"
              "              3           100             0           100\n");
    // Set directly, without the file prompt, since the folder was made by the test.
    t.curves->setFolder(qtPath(dir.path().string()));
    ASSERT_TRUE(t.curves->draw());
    QTableWidget* table = t.curves->periodTable;
    std::vector<std::pair<int, int>> marked;
    // Walks the whole table and not just the sums, so bold text in any other cell would show up as
    // well. Rows are noted as mode numbers, counted from 1, and columns from 0.
    for (int row = 0; row < table->rowCount(); ++row)
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->item(row, c)->font().bold()) marked.push_back({row + 1, c});
    // Along X the sum is 72.6683 + 21.5447 = 94.213 % at mode 2. About Z it is 79.9358 % there and
    // reaches 100 % at mode 3. Only the first mode to get there is marked, so the 100 % along X at
    // mode 3 is not, and Y, which stays at 0, has no mark.
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 8}, {3, 10}}));  // ΣX, ΣRZ
    EXPECT_EQ(t.curves->notesLabel->text(),
              QStringLiteral("Note: 90 % of the mass: along X at mode 2, about Z at mode 3"));

    // The next draw reads the folder again, so the ratios of the draw before must not stay on
    // show.
    std::filesystem::remove(dir.path() / "ModalProperties.txt");
    ASSERT_TRUE(t.curves->draw());
    // The ratio columns start at 5; column 4, the frequency, comes from the periods and stays.
    EXPECT_TRUE(table->isColumnHidden(5));
    EXPECT_FALSE(table->isColumnHidden(4));
}

TEST(CurvesWindow, ErrorsAreShownAndNothingIsLeftDrawn) {
    TowerCurves t(GRAVITY_PUSHOVER);
    EXPECT_FALSE(t.curves->draw());
    EXPECT_EQ(
        t.prompts.errors.value(0),
        QStringLiteral(
            "no results folder was chosen: press Folder... and pick any file OpenSees wrote"));

    // A good curve is drawn first, so that the failure below has a chart, a curve and enabled
    // buttons to take away.
    ASSERT_TRUE(t.drawFrom("pushover"));
    test::TempDir dir;
    std::string broken = test::readBytes(test::fixturePath("tower/pushover/node1.out"));
    // The letter o replaces a digit in a number of the same length, so only this one value is bad
    // and the rest of the file keeps its layout. If the number were not found, replace would throw
    // and the test would fail.
    broken.replace(broken.find("0.421783 "), 9, "0.4o7271 ");
    const std::string node1 = dir.write("node1.out", broken);
    t.curves->setFolder(qtPath(dir.path().string()));
    EXPECT_FALSE(t.curves->draw());
    EXPECT_EQ(t.prompts.errors.value(1),
              qtPath(node1) + QStringLiteral(": line 101: '0.4o7271' is not a valid floating "
                                             "point value"));
    // The earlier curve must not stay on show under the new folder's name, where it would pass for
    // its result; with it go the series and the export.
    EXPECT_FALSE(t.curves->curve());
    EXPECT_TRUE(t.chart()->series().isEmpty());
    EXPECT_FALSE(t.curves->pngButton->isEnabled());

    // Back to a good folder, so that each error below can only come from the text of the node
    // field.
    t.curves->setFolder(qtPath(test::fixturePath("tower/pushover")));
    const std::pair<QString, QString> nodes[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"143", "node 143 is not in the model, whose nodes are 1 to 142"},
        {"142 141", "a load-displacement curve is drawn for one node, not 2"},
        {"", "no node was chosen"},
    };
    for (const auto& [text, error] : nodes) {
        t.curves->nodesEdit->setText(text);
        EXPECT_FALSE(t.curves->draw());
        EXPECT_EQ(t.prompts.errors.last(), error);
    }
}

TEST(CurvesWindow, NodesClickedInTheModelViewAreDrawn) {
    TowerCurves t(TIME_HISTORY);
    ASSERT_TRUE(t.drawFrom("time-history"));
    ModelViewWidget* view = t.window.drawingSurface();
    t.curves->pickButton->click();
    EXPECT_EQ(t.window.viewState().MOUSE_MODE, MOUSE_PICK_NODE);
    EXPECT_EQ(t.window.statusText(1), QStringLiteral("Pick Node"));

    // A view from an angle, in which the nodes of the floors do not hide each other.
    t.window.viewState().VIEW_AZIMUTH = 30;
    t.window.viewState().VIEW_TILT = 20;
    t.window.ZOOM_ALL();
    // Painting works out the screen position of each node, and the clicks below use those
    // positions. It therefore has to come after the change of the view and the zoom.
    view->grab();  // drawn: the screen points are those on show
    const TNODE& corner = t.window.model().NODES[1];
    // Makes sure that node 1 is the one found at its own screen point. If another node lay in
    // front of it, the test would stop here and not puzzle with a wrong number later.
    ASSERT_EQ(pickNode(t.window.model(), corner.DX, corner.DY), 1);
    // Sends only the press of the button, which is enough for a pick. The position is read from
    // the model at each click, so it follows the view if that is drawn again.
    auto click = [&](int node) {
        const TNODE& n = t.window.model().NODES[node];
        const QPointF p(n.DX, n.DY);
        QMouseEvent down(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &down);
    };
    click(1);
    // For a response history the clicked node is added behind those already in the field, and the
    // curve is drawn at once, without the Draw button.
    EXPECT_EQ(t.curves->nodesEdit->text(), QStringLiteral("142 1"));
    ASSERT_TRUE(t.curves->curve());
    EXPECT_EQ(t.curves->curve()->series.size(), 2u);
    EXPECT_EQ(t.chart()->series().size(), 2);
    click(1);  // already drawn
    EXPECT_EQ(t.curves->nodesEdit->text(), QStringLiteral("142 1"));
    // While nodes are being picked, a click in the view must not also open the properties of a
    // frame.
    EXPECT_FALSE(t.window.framePropertiesDialog()->isVisible());
    // Clicks after the window was closed are not taken.
    t.curves->hide();
    click(1);
    EXPECT_EQ(t.curves->nodesEdit->text(), QStringLiteral("142 1"));
    t.curves->show();

    // A load-displacement curve takes the node clicked instead of its node.
    t.curves->kindBox->setCurrentIndex(int(CurveKind::LoadDisplacement));
    click(1);
    // This kind of curve takes a single node, so the click replaces the field. The field changes
    // even though the draw then fails, because the analysis is still a time history.
    EXPECT_EQ(t.curves->nodesEdit->text(), QStringLiteral("1"));
    EXPECT_TRUE(t.prompts.errors.last().startsWith("a load-displacement curve needs a static"))
        << t.prompts.errors.last().toStdString();
}

TEST(CurvesWindow, StartsInTheFolderOfTheLastScriptSaved) {
    TowerCurves t(GRAVITY_PUSHOVER);
    test::TempDir dir;
    ScriptWindow* script = t.window.scriptWindow();
    t.window.action("ScriptFile")->trigger();
    ASSERT_TRUE(script->generateClick());
    // The script window fills in its text over several turns of the event loop, so saving has to
    // wait until it is complete.
    ASSERT_TRUE(test::waitUntil([&] { return !script->isFilling(); }));
    t.prompts.saveAnswers = {qtPath(dir.file("tower.tcl"))};
    ASSERT_TRUE(script->saveClick());

    const QString folder = qtPath(dir.path().string());
    t.curves->hide();
    t.window.action("Curves")->trigger();
    EXPECT_EQ(t.curves->folder(), folder);
    // No answer is left for the prompt, so it counts as cancelled; the prompt still notes the
    // folder it was opened in, which is what the next line checks.
    EXPECT_FALSE(t.curves->chooseFolder());  // cancelled
    EXPECT_EQ(t.prompts.openFolders, QStringList({folder}));
    // A folder picked since stays when the window is shown again.
    t.curves->setFolder(qtPath(test::fixturePath("tower/pushover")));
    t.curves->hide();
    t.window.action("Curves")->trigger();
    EXPECT_EQ(t.curves->folder(), qtPath(test::fixturePath("tower/pushover")));
}

}  // namespace
}  // namespace kavrin
