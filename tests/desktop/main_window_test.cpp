// The main window: its menus, toolbar and status bar against the command table, the routing of
// the commands to their windows, and the help pages.
#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "kavrin_version.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "tcl/analysis_setting_dialog.h"
#include "view/model_view_widget.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// Items of a menu as captions, "-" for a separator.
QStringList menuItems(QMenu* menu) {
    QStringList items;
    // A separator usually has no caption, so a visible marker is put in its place and its position
    // can be checked along with the items.
    for (QAction* action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

// The caption has to match exactly. The result is null when no menu has that title, so callers
// check it before use.
QMenu* menuNamed(MainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

TEST(MainWindow, MenusHoldEveryItemAndSeparatorInOrder) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);

    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles.append(action->text());
    // Both the titles and the items are compared as whole lists, so an item that is added, moved
    // or renamed has to be changed here too.
    EXPECT_EQ(titles, QStringList({"File", "View", "Define", "Gen_tcl", "Post", "Help"}));

    const QList<std::pair<QString, QStringList>> menus = {
        {"File",
         {"Import Sap2000 txt file", "Open Project...", "Save Project", "Save Project As...",
          "Recent", "-", "Sap2000V14 to Sap2000 v6 (s2k)", "-", "Exit"}},
        {"View",
         {"Pan", "Zoom All", "Rotate View", "Refresh", "-", "XY View", "XZ View", "YZ View", "-",
          "View Option", "Show Load"}},
        {"Define",
         {"Frame Section", "Material", "Shell Section", "-", "Recorder Setting", "Analysis Case"}},
        {"Gen_tcl",
         {"OpenSEES tcl File", "Generate Script", "-", "Run OpenSEES", "Run Suite", "Run IDA",
          "Show OpenSees Runs", "Locate OpenSees...", "Locate Python..."}},
        {"Post", {"Deformation", "Force", "-", "Animation", "Curves"}},
        {"Help", {"Kavrin Tutorial", "-", "About"}},
    };
    for (const auto& [title, items] : menus) {
        QMenu* menu = menuNamed(window, title);
        ASSERT_NE(menu, nullptr) << title.toStdString();
        EXPECT_EQ(menuItems(menu), items) << title.toStdString();
    }
}

// The command table: toolbar button, its menu and caption ("" for toolbar-only buttons).
struct ButtonRow {
    // The name under which window.action() finds the command, and also the object name of its
    // toolbar button. "-" stands for a separator, whose other two fields stay empty.
    const char* button;
    const char* menu;
    const char* caption;
};
// The rows follow the toolbar from left to right and are compared by position, so a new button
// needs its row at the same place. SelectElement, NoMouseAction and ClearResults are in no menu.
const ButtonRow kButtons[] = {
    {"Import", "File", "Import Sap2000 txt file"},
    {"-", "", ""},
    {"FrameSection", "Define", "Frame Section"},
    {"Material", "Define", "Material"},
    {"ShellSection", "Define", "Shell Section"},
    {"-", "", ""},
    {"ViewXY", "View", "XY View"},
    {"ViewXZ", "View", "XZ View"},
    {"ViewYZ", "View", "YZ View"},
    {"ZoomAll", "View", "Zoom All"},
    {"RotateView", "View", "Rotate View"},
    {"Pan", "View", "Pan"},
    {"Refresh", "View", "Refresh"},
    {"-", "", ""},
    {"ShowLoad", "View", "Show Load"},
    {"ViewOption", "View", "View Option"},
    {"SelectElement", "", ""},
    {"NoMouseAction", "", ""},
    {"-", "", ""},
    {"AnalysisCase", "Define", "Analysis Case"},
    {"RecorderSetting", "Define", "Recorder Setting"},
    {"ScriptFile", "Gen_tcl", "OpenSEES tcl File"},
    {"RunOpenSees", "Gen_tcl", "Run OpenSEES"},
    {"-", "", ""},
    {"ClearResults", "", ""},
    {"Deformation", "Post", "Deformation"},
    {"Animation", "Post", "Animation"},
    {"Curves", "Post", "Curves"},
};

TEST(MainWindow, ToolbarFollowsTheCommandTableAndSharesTheMenuActions) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    QToolBar* bar = window.toolBar();
    EXPECT_EQ(bar->iconSize(), QSize(20, 20));

    const QList<QAction*> actions = bar->actions();
    // Must stop the test on a mismatch, because the loop uses the same index for the toolbar's
    // actions and for kButtons.
    ASSERT_EQ(actions.size(), qsizetype(std::size(kButtons)));
    for (int k = 0; k < actions.size(); ++k) {
        const ButtonRow& row = kButtons[k];
        QAction* action = actions[k];
        SCOPED_TRACE(row.button);
        if (QLatin1String(row.button) == QLatin1String("-")) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        // The same object, not just an equal one: enabling, checking or renaming the action then
        // changes the button and the menu item together.
        EXPECT_EQ(action, window.action(row.button));
        QWidget* button = bar->widgetForAction(action);
        EXPECT_EQ(button->objectName(), QLatin1String(row.button));
        EXPECT_EQ(button->width(), 30);

        // A clear picture of its own and a tooltip that names the command.
        QImage picture = action->icon().pixmap(20, 20).toImage();
        ASSERT_FALSE(picture.isNull());
        // Counts the pixels that are not fully transparent. More than 20 of the 400 must be
        // painted, so an icon that loads but is blank fails.
        int painted = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                painted += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(painted, 20);
        EXPECT_FALSE(action->toolTip().isEmpty());

        // Tests the first character: for "" it is the terminating zero, and the buttons without a
        // menu skip these checks.
        if (*row.menu) {
            EXPECT_TRUE(action->toolTip().startsWith(QLatin1String(row.caption)))
                << action->toolTip().toStdString();
            QMenu* menu = menuNamed(window, row.menu);
            ASSERT_NE(menu, nullptr);
            // Looks for the action's pointer in the menu, so a second action with the same caption
            // would not pass.
            EXPECT_TRUE(menu->actions().contains(action))
                << "the menu item is the button's own action";
        }
    }
}

TEST(MainWindow, StartsEmptyWithItsCaptionSizeAndStatusPanels) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kavrin (Ver 2022-05-19)"));
    EXPECT_EQ(window.size(), QSize(1019, 642));
    EXPECT_EQ(window.drawingSurface()->objectName(), QStringLiteral("modelView"));

    // Captions and values alternate: an even panel holds a caption and the odd one after it its
    // value, so "Node" in panel 2 has its count in panel 3. Panel 16 is an extra one at the end.
    // All values are empty before an import.
    const QStringList texts = {"Operation", "", "Node", "", "Frame", "", "Shell", "", "Solid", "",
                               "Mat",       "", "Fsec", "", "Wsec",  "", ""};
    // Only labels placed directly in the status bar are wanted; the search would otherwise go down
    // into nested widgets. The list is indexed by panel number below, hence the ASSERT on its
    // size.
    QList<QLabel*> panels =
        window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), MainWindow::kStatusPanels);
    for (int k = 0; k < MainWindow::kStatusPanels; ++k) {
        EXPECT_EQ(window.statusText(k), texts[k]) << "panel " << k;
        if (k == 0) {
            EXPECT_EQ(panels[k]->width(), 80);
        }
        if (k >= 2) {
            EXPECT_EQ(panels[k]->width(), 50) << "panel " << k;
        }
    }
    // Panel 1 has no fixed width to check, just this minimum.
    EXPECT_GE(panels[1]->width(), 50);
    EXPECT_TRUE(prompts.errors.isEmpty());

    // The start-up defaults.
    EXPECT_EQ(window.viewState().VIEW_SCALE, 5.0);
    EXPECT_EQ(window.viewState().MOUSE_MODE, 0);
    EXPECT_EQ(window.viewState().SHOW_NODE, -1);
    EXPECT_EQ(window.viewState().SHOW_DIAPH, 0);
    EXPECT_EQ(window.viewState().COLOR_TABLE[6], rgb(255, 0, 255));
    EXPECT_EQ(window.viewState().SECDEF_MAX, 0.0001);
    EXPECT_EQ(window.viewState().SECDEF_MIN, -0.0001);
    EXPECT_EQ(window.settings().NUM_MODES, 12);
    EXPECT_EQ(window.settings().GEN_MASS, -1);

    // The first redraw shows the white surface (inside its outline) with the title at the top
    // left, nothing else.
    ASSERT_TRUE(test::waitUntil([&] { return !window.drawingSurface()->surface().isNull(); }));
    // In RGB32 each pixel reads as opaque, so it can be compared directly with qRgb(), which also
    // gives an opaque colour.
    QImage image = window.drawingSurface()->surface().convertToFormat(QImage::Format_RGB32);
    int title = 0, elsewhere = 0;
    // The margin of 2 pixels leaves out the outline. Each pixel that is not white adds to one of
    // two counters: one at (50, 10) counts for the title, one at (300, 10) or (50, 60) for
    // elsewhere, which has to stay at zero.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++(x < 200 && y < 40 ? title : elsewhere);
    EXPECT_GT(title, 50);
    EXPECT_EQ(elsewhere, 0);
}

TEST(MainWindow, StatusPanelsNeverRunIntoEachOther) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    ASSERT_TRUE(
        window.importDialog()->importFile(test::qtPath(test::examplePath("building3d.s2k"))));
    // Puts text into the value panel of "Operation", which an import alone need not fill, so that
    // it takes part in the checks.
    window.setStatusText(1, QStringLiteral("Rotate View"));
    const QList<QLabel*> panels =
        window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // From the start-up width down to less than half of it, on the same window, so each step has
    // to lay out the panels anew.
    for (int width : {1019, 800, 640, 480}) {
        SCOPED_TRACE(width);
        window.resize(width, 642);
        // The condition is never true, so this just lets events run for 50 ms. The result is
        // ignored on purpose.
        test::waitUntil([] { return false; }, 50);  // laid out
        // Every panel that shows text lies inside the bar, after the one before it, wide enough
        // for its text.
        int right = -1;
        // Starting right at -1 lets the first panel begin at the bar's left edge, x = 0. From then
        // on it is the last pixel column of the panel before.
        for (QLabel* panel : panels) {
            // A panel may be hidden when the bar is narrow; the rules apply to those that are
            // shown.
            if (!panel->isVisible()) continue;
            const QRect r = panel->geometry();
            // QRect::right() is left + width - 1, the last column inside the panel. A panel of
            // width 80 at 0 ends at 79, so the next may start at 80 but not at 79.
            EXPECT_GT(r.left(), right) << panel->objectName().toStdString();
            EXPECT_LE(r.right(), window.statusBar()->width()) << panel->objectName().toStdString();
            EXPECT_GE(r.width(), panel->fontMetrics().horizontalAdvance(panel->text()))
                << panel->objectName().toStdString();
            right = r.right();
        }
    }
}

TEST(MainWindow, ImportWritesTheCountsIntoTheStatusBar) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    prompts.openAnswers = {test::qtPath(test::examplePath("building3d.s2k"))};
    // The command only brings up the import window; the file is chosen and read by the click in
    // the next step.
    window.action("Import")->trigger();
    ASSERT_TRUE(window.importDialog()->importClick());

    const Model& model = window.model();
    // In the order of the value panels: node, frame, shell, solid, material, frame section, shell
    // section.
    const int expected[] = {model.NNODE(), model.NFRAME(),   model.NSHELL_TY1, model.NSOLID(),
                            model.NMAT(),  model.NSECTION(), model.NAREASEC()};
    // A fixed number beside the comparisons, which would also hold if the model were empty and
    // each panel showed 0.
    EXPECT_EQ(model.NNODE(), 20);
    // The values stand in the odd panels from 3 on: k = 0 gives panel 3 for the nodes, k = 6 gives
    // panel 15 for the shell sections.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(window.statusText(3 + 2 * k), QString::number(expected[k])) << k;
    EXPECT_EQ(window.statusText(13), QStringLiteral("6"));  // Fsec
    EXPECT_EQ(window.statusText(16), QString());
}

TEST(MainWindow, EachWindowIsCreatedOnceAndRaisedWhenShownAgain) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    // Each command with the object name of the window it opens. The names are used for the search
    // below, so renaming a window's object breaks its row.
    const std::pair<const char*, const char*> commands[] = {
        {"Import", "TForm14"},         {"FrameSection", "TForm2"}, {"Material", "TForm3"},
        {"ShellSection", "TForm13"},   {"ScriptFile", "TForm6"},   {"AnalysisCase", "TForm7"},
        {"RecorderSetting", "TForm8"}, {"Deformation", "TForm10"}, {"Sap2000V14", "TForm11"},
        {"Animation", "TForm12"},      {"Curves", "Curves"}};
    for (auto [command, form] : commands) {
        window.action(command)->trigger();
        // The second call finds the window already open. If it made another one, the search below
        // would return two.
        window.action(command)->trigger();
        QList<QDialog*> windows = window.findChildren<QDialog*>(form);
        ASSERT_EQ(windows.size(), 1) << form;
        EXPECT_TRUE(windows.first()->isVisible()) << form;
        // The windows must not block one another or the main window, as all of them stay open
        // together during this loop.
        EXPECT_FALSE(windows.first()->isModal()) << form;
    }
    EXPECT_TRUE(window.isEnabled());
}

TEST(MainWindow, ShowingReloadsTheDialogButRaisingKeepsWhatTheUserTyped) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // Fetched before it is shown, and the same object is used throughout, so the field's text can
    // be followed over hiding and showing.
    AnalysisSettingDialog* dialog = window.analysisSettingDialog();

    window.settings().ANA_NSTEP = 25;
    window.action("AnalysisCase")->trigger();
    EXPECT_EQ(dialog->loadStepsEdit->text(), QStringLiteral("25"));

    // Typed into the field only; the setting remains 25. That difference is what tells a reload
    // from a mere raise below.
    dialog->loadStepsEdit->setText("77");
    window.action("AnalysisCase")->trigger();  // already visible: only brought to the front
    EXPECT_EQ(dialog->loadStepsEdit->text(), QStringLiteral("77"));

    // Hiding drops the typed 77: the next showing loads the field from the settings again, where
    // 25 still stands.
    dialog->hide();  // closed without "OK"
    window.action("AnalysisCase")->trigger();
    EXPECT_EQ(dialog->loadStepsEdit->text(), QStringLiteral("25"));
    EXPECT_EQ(window.settings().ANA_NSTEP, 25);
}

TEST(MainWindow, ClearResultsZeroesDisplacementsAndSectionDeformations) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    ASSERT_TRUE(window.importDialog()->importFile(test::qtPath(test::examplePath("portal2d.s2k"))));
    Model& model = window.model();
    // The model has six nodes and six frames, numbered from 1. Values are set in the middle and in
    // the last one of each, so a loop that stops one short would leave something behind.
    model.NODES[3].MX = 1.5;
    model.NODES[6].MZ = -2;
    model.FRAMES[2].FI = 0.003;
    model.FRAMES[6].FJ = -0.001;

    window.action("ClearResults")->trigger();
    for (int n = 1; n <= model.NNODE(); ++n) {
        EXPECT_EQ(model.NODES[n].MX, 0);
        EXPECT_EQ(model.NODES[n].MY, 0);
        EXPECT_EQ(model.NODES[n].MZ, 0);
    }
    for (int f = 1; f <= model.NFRAME(); ++f) {
        EXPECT_EQ(model.FRAMES[f].FI, 0);
        EXPECT_EQ(model.FRAMES[f].FJ, 0);
    }
    // Only results are cleared; the coordinates of a node that had a displacement stay as
    // imported.
    EXPECT_EQ(model.NODES[3].X, 0);
    EXPECT_EQ(model.NODES[3].Z, 3500);
}

TEST(MainWindow, HelpOpensThePagesShippedBesideTheProgram) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // The folder of the built program, set by the build. The test program may run from elsewhere,
    // so the window is told where to look.
    window.setProgramFolder(KAVRIN_APP_DIR);

    window.action("KavrinTutorial")->trigger();
    window.action("About")->trigger();
    // The prompts record the addresses instead of starting a browser, in the order in which the
    // commands ran.
    ASSERT_EQ(prompts.openedUrls.size(), 2);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();

    // Each page with a text it has to contain, which shows that the right page was opened.
    // "Version 0." leaves the rest of the version number open.
    const std::pair<QString, QString> pages[] = {{"tutorial.html", "Run OpenSees"},
                                                 {"about.html", "Version 0."}};
    for (int k = 0; k < 2; ++k) {
        QUrl url = prompts.openedUrls[k];
        EXPECT_TRUE(url.isLocalFile());
        EXPECT_EQ(url.toLocalFile(), QDir(KAVRIN_APP_DIR).filePath("help/" + pages[k].first));
        QFile page(url.toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
        EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(pages[k].second))
            << pages[k].first.toStdString();
    }
}

// An installation keeps the help pages and examples in PREFIX/share/kavrin, its programs in
// PREFIX/bin; the copies beside the program, where a build has them, come first.
TEST(MainWindow, HelpAndExamplesAreFoundWhereAnInstallationKeepsThem) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // A remembered model folder would come before the examples folder. It may be left from another
    // test, as this suite does not clear the settings.
    QSettings().remove(QStringLiteral("folders/model"));
    test::TempDir prefix;
    prefix.write("share/kavrin/help/tutorial.html", "installed tutorial");
    prefix.write("share/kavrin/examples/portal2d.s2k", "");
    // The folder bin need not exist yet. It is the starting point from which share/kavrin is found
    // beside it.
    window.setProgramFolder(test::qtPath(prefix.file("bin")));

    window.action("KavrinTutorial")->trigger();
    window.importDialog()->importClick();  // cancelled
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    ASSERT_EQ(prompts.openedUrls.size(), 1);
    EXPECT_EQ(prompts.openedUrls[0].toLocalFile(),
              test::qtPath(prefix.file("share/kavrin/help/tutorial.html")));
    // The cancelled dialog still records the folder it was to start in. With nothing remembered,
    // this is the folder of the examples.
    EXPECT_EQ(prompts.openFolders,
              QStringList({test::qtPath(prefix.file("share/kavrin/examples"))}));

    // Now both places hold the pages and the examples, so the checks that follow show which one
    // wins, not just which one exists.
    prefix.write("bin/help/tutorial.html", "built tutorial");
    prefix.write("bin/examples/portal2d.s2k", "");
    window.setProgramFolder(test::qtPath(prefix.file("bin")));
    window.action("KavrinTutorial")->trigger();
    window.importDialog()->importClick();
    ASSERT_EQ(prompts.openedUrls.size(), 2);
    EXPECT_EQ(prompts.openedUrls[1].toLocalFile(),
              test::qtPath(prefix.file("bin/help/tutorial.html")));
    EXPECT_EQ(prompts.openFolders.last(), test::qtPath(prefix.file("bin/examples")));
}

// --help and --version are answered without a window system; anything else beginning with "-"
// is refused with the usage line.
TEST(MainWindow, TheProgramSaysItsVersionAndUsageWithoutAScreen) {
    const std::string kavrin = QDir(KAVRIN_APP_DIR).filePath("kavrin").toStdString();
    // The program itself is run as a separate process, since its exit status and its output are
    // what is tested.
    const test::ProcessResult version = test::runProcess(kavrin, {"--version"});
    EXPECT_EQ(version.status, 0);
    // The compiler joins the adjacent literals, so the expected version comes from the same header
    // as the build and needs no change here when it is raised.
    EXPECT_EQ(version.out, "kavrin " KAVRIN_VERSION "\n");
    const test::ProcessResult help = test::runProcess(kavrin, {"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind() with start position 0 can match only at the very beginning, so this asks whether the
    // output starts with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: kavrin [MODEL.s2k | PROJECT.kavrin]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("  --version  print the version and exit\n"), std::string::npos);
    const test::ProcessResult bad = test::runProcess(kavrin, {"--bogus"});
    // A refused option differs from --help in two ways: the status is 2, not 0, and the usage line
    // goes to the error stream, leaving the standard output empty for a calling script.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Usage: kavrin [MODEL.s2k | PROJECT.kavrin]\n");
}

TEST(MainWindow, HelpSaysWhenThePageIsMissingOrNoBrowserOpens) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // Nothing is written into this folder, so the page is missing from both places in which it is
    // looked for.
    test::TempDir empty;
    window.setProgramFolder(test::qtPath(empty.file("bin")));
    window.action("KavrinTutorial")->trigger();
    EXPECT_TRUE(prompts.openedUrls.isEmpty());
    ASSERT_EQ(prompts.errors.size(), 1);
    // The message names both places in the order of the search, beside the program first. Paths
    // are shown with the separators of the platform.
    EXPECT_EQ(
        prompts.errors[0],
        "The help page tutorial.html is missing (looked for " +
            QDir::toNativeSeparators(test::qtPath(empty.file("bin/help/tutorial.html"))) + " and " +
            QDir::toNativeSeparators(test::qtPath(empty.file("share/kavrin/help/tutorial.html"))) +
            ").");

    window.setProgramFolder(KAVRIN_APP_DIR);
    // From here on the prompts report that no browser could be started. The page itself exists
    // again, so the message has to be a different one.
    prompts.browserOpens = false;
    window.action("About")->trigger();
    // The list was not emptied, so the new error is the second entry.
    ASSERT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(prompts.errors[1],
              "No web browser could open " +
                  QDir::toNativeSeparators(QDir(KAVRIN_APP_DIR).filePath("help/about.html")) + ".");
}

}  // namespace
}  // namespace kavrin
