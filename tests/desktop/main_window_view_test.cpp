// The model view in the main window: the view commands, the mouse-mode panel, picking into the
// Frame Properties window, the view windows and the wheel.
#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "s2k/import_dialog.h"
#include "support/test_support.h"
#include "view/frame_properties_dialog.h"
#include "view/model_view_widget.h"
#include "view/show_load_dialog.h"
#include "view/view_option_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// The main window, shown, with the 3D example imported.
struct Window {
    // Declared before the window, which is built on it; members are destroyed in reverse order, so
    // the prompts outlive the window.
    ScriptedPrompts prompts;
    MainWindow window{prompts};

    // Checks with EXPECT because the ASSERT macros return from the function and cannot be used in
    // a constructor; after a failed import the test still goes on.
    Window() {
        window.show();
        EXPECT_TRUE(
            window.importDialog()->importFile(test::qtPath(test::examplePath("building3d.s2k"))));
        settle();
    }
    // Lets the view paint what is pending, so that the screen points are those on show.
    void settle() { window.drawingSurface()->grab(); }
    ViewState& view() { return window.viewState(); }
    Model& model() { return window.model(); }
    // The action is looked up by name and used without a null check, so the command must exist.
    // Painting afterwards brings the nodes' and frames' screen points up to date for the next
    // check or click.
    void trigger(const char* command) {
        window.action(QString::fromLatin1(command))->trigger();
        settle();
    }
    // A click without movement: press and release at the same point, in the surface's own
    // coordinates. sendEvent delivers at once and does not take ownership, so the events can live
    // on the stack.
    void press(Qt::MouseButton button, int x, int y) {
        QWidget* surface = window.drawingSurface();
        const QPointF p(x, y);
        QMouseEvent down(QEvent::MouseButtonPress, p, surface->mapToGlobal(p), button, button,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &down);
        // The last two arguments are the button that changed and the buttons still held, hence
        // NoButton on release.
        QMouseEvent up(QEvent::MouseButtonRelease, p, surface->mapToGlobal(p), button, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &up);
        settle();
    }
};

// Centre of the nodes' screen points, relative to the centre of the surface.
QPointF offCentre(Window& w) {
    const Model& m = w.model();
    // Nodes are numbered from 1, so node 1 seeds the extremes and the loop starts at 2. The model
    // must have at least one node.
    int minX = m.NODES[1].DX, maxX = minX, minY = m.NODES[1].DY, maxY = minY;
    for (int n = 2; n <= m.NNODE(); ++n) {
        minX = std::min(minX, m.NODES[n].DX), maxX = std::max(maxX, m.NODES[n].DX);
        minY = std::min(minY, m.NODES[n].DY), maxY = std::max(maxY, m.NODES[n].DY);
    }
    const QWidget* surface = w.window.drawingSurface();
    // Dividing by 2.0 keeps half pixels: extremes 100 and 501 on a surface 600 wide give 300.5 -
    // 300 = 0.5, which an integer division would lose.
    return {(minX + maxX) / 2.0 - surface->width() / 2.0,
            (minY + maxY) / 2.0 - surface->height() / 2.0};
}

TEST(MainWindowView, PresetViewsTurnAndFitTheModel) {
    Window w;
    struct Case {
        const char* command;
        double azimuth, tilt;
    };
    const Case cases[] = {{"ViewXZ", 0, -90}, {"ViewYZ", 90, -90}, {"ViewXY", 0, 0}};
    for (const Case& c : cases) {
        // A marker value: if the command did not fit the model again, the scale would still be 123
        // and the check below would fail.
        w.view().VIEW_SCALE = 123;
        w.trigger(c.command);
        EXPECT_EQ(w.view().VIEW_AZIMUTH, c.azimuth) << c.command;
        EXPECT_EQ(w.view().VIEW_TILT, c.tilt) << c.command;
        EXPECT_NE(w.view().VIEW_SCALE, 123) << c.command;
        // Screen points are whole pixels, so the centre may be off by up to one.
        EXPECT_LE(std::abs(offCentre(w).x()), 1) << c.command;
        EXPECT_LE(std::abs(offCentre(w).y()), 1) << c.command;
    }
}

TEST(MainWindowView, ModeCommandsWriteTheSecondStatusPanel) {
    Window w;
    struct Case {
        const char* command;
        int mode;
        const char* status;
    };
    // The order of the rows matters: the last one expects the text that the row before it wrote.
    const Case cases[] = {
        {"Pan", MOUSE_PAN_ARMED, "Pan"},
        {"RotateView", MOUSE_ROTATE_ARMED, "Rotate View"},
        {"SelectElement", MOUSE_SELECT, "Select Elem"},
        {"NoMouseAction", MOUSE_SPARE, "Select Elem"},  // the spare mode leaves the panel alone
    };
    for (const Case& c : cases) {
        w.trigger(c.command);
        EXPECT_EQ(w.view().MOUSE_MODE, c.mode) << c.command;
        EXPECT_EQ(w.window.statusText(1), QString::fromLatin1(c.status)) << c.command;
    }
    // A right click drops the mode left by the last row, and this time the panel is written too.
    w.press(Qt::RightButton, 10, 10);
    EXPECT_EQ(w.view().MOUSE_MODE, MOUSE_NONE);
    EXPECT_EQ(w.window.statusText(1), QStringLiteral("None"));
}

TEST(MainWindowView, PickOpensFramePropertiesAndClosingRemovesTheHighlight) {
    Window w;
    w.trigger("ViewXZ");  // XZ: the brace, frame 27, crosses the front bay
    w.trigger("SelectElement");
    const TFRAME& frame = w.model().FRAMES[27];
    // The click point depends on the projection, so it is read after the view command has turned
    // and painted the model.
    w.press(Qt::LeftButton, frame.EX, frame.EY);
    FramePropertiesDialog* properties = w.window.framePropertiesDialog();
    EXPECT_TRUE(properties->isVisible());
    EXPECT_EQ(w.view().SEL_FRAME, 27);
    EXPECT_EQ(properties->frameEdit->text(), QStringLiteral("27"));
    EXPECT_EQ(properties->cell(4, 1), QStringLiteral("PBRACE"));

    // The highlight: the frame's line in yellow, five pixels wide.
    const TNODE& ni = w.model().NODES[frame.I];
    const TNODE& nj = w.model().NODES[frame.J];
    const QImage image = w.window.drawingSurface()->surface();
    const qreal ratio = image.devicePixelRatio();
    // Node points are in logical pixels and the image in device pixels. With a ratio of 2 and
    // nodes at x 100 and 200, the middle is 2 * 300 / 2 = 300, not 150. The width of the line
    // absorbs the truncation.
    const QPoint mid(int(ratio * (ni.DX + nj.DX) / 2), int(ratio * (ni.DY + nj.DY) / 2));
    EXPECT_EQ(image.pixel(mid), qRgb(255, 255, 0));

    properties->okButton->click();  // OK
    // The click on OK does not go through trigger(), so the repaint has to be asked for before the
    // pixel is read again.
    w.settle();
    EXPECT_EQ(w.view().SEL_FRAME, 0);
    EXPECT_NE(w.window.drawingSurface()->surface().pixel(mid), qRgb(255, 255, 0));
}

TEST(MainWindowView, ViewWindowsOpenFromTheirCommandsAndRefreshHidesTheLoads) {
    Window w;
    w.trigger("ViewOption");
    ViewOptionDialog* options = w.window.viewOptionDialog();
    ASSERT_TRUE(options->isVisible());
    options->flagBoxes[1]->setChecked(true);  // Node Labels
    options->okButton->click();
    // A flag that is on is stored as -1, so comparing it with 1 or true would fail.
    EXPECT_EQ(w.view().SHOW_NODE_LABEL, -1);

    w.trigger("ShowLoad");
    ShowLoadDialog* loads = w.window.showLoadDialog();
    ASSERT_TRUE(loads->isVisible());
    EXPECT_EQ(loads->loadCaseList->currentText(), QStringLiteral("DEAD"));
    loads->okButton->click();
    // Load cases count from 1; 0, checked after Refresh below, means that no loads are shown.
    EXPECT_EQ(w.view().SHOW_LOAD_CASE, 1);
    EXPECT_EQ(w.view().SHOW_LOAD_TYPE, LOAD_POINT_FORCE);

    w.trigger("Refresh");  // Refresh
    EXPECT_EQ(w.view().SHOW_LOAD_CASE, 0);
    // Refresh drops the loads but keeps the label flag set earlier in this test.
    EXPECT_EQ(w.view().SHOW_NODE_LABEL, -1);
}

TEST(MainWindowView, WheelAnywhereOnTheWindowZooms) {
    Window w;
    const double scale = w.view().VIEW_SCALE;
    const QPointF p(5, 5);
    // Sent to the window itself, not to the drawing surface. An angle of 120 is one notch, and a
    // notch down multiplies the scale by 0.9.
    QWheelEvent down(p, w.window.mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w.window, &down);
    EXPECT_DOUBLE_EQ(w.view().VIEW_SCALE, scale * 0.9);
    QWheelEvent up(p, w.window.mapToGlobal(p), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w.window, &up);  // two notches at once
    // Two notches up divide by 0.9 twice: 0.9 / 0.81 = 1 / 0.9 of the first scale. The tolerance
    // is relative to the scale because the steps round.
    EXPECT_NEAR(w.view().VIEW_SCALE, scale / 0.9, 1e-9 * scale);
}

}  // namespace
}  // namespace kavrin
