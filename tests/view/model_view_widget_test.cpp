/*
 * Drives a ModelViewWidget with made-up mouse and wheel events and reads the outcome from its
 * signals and from the model and view it was given. The widget works on the caller's objects, so
 * node positions, the selected frame, the offsets and the scale can be checked there directly.
 * Nothing is shown on a screen: grab() makes the widget paint itself where a test needs a finished
 * drawing.
 */
#include "view/model_view_widget.h"

#include "qt_application.h"
#include "view_test_model.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, int x, int y) {
    const QPointF p(x, y);
    // The last button argument is the state after the event, so a release reports no button held.
    // sendEvent delivers at once, so the effects can be checked as soon as this returns.
    QMouseEvent event(type, p, widget.mapToGlobal(p), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void wheel(QWidget& widget, int delta) {
    // The delta goes in as the angle, in eighths of a degree, where 120 is one notch of an
    // ordinary wheel; the pixel delta stays empty.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

struct Signals {
    std::vector<QString> status;
    std::vector<int> picks;
};

TEST(ModelViewWidget, DrawsAtItsCurrentSize) {
    test::ensureQtApplication();
    Model model = test::smallViewModel();
    ViewState view = test::planView();
    ModelViewWidget widget(model, view);
    widget.resize(300, 200);
    widget.grab();
    EXPECT_EQ(widget.surface().size(), QSize(300, 200));
    // Node 2 lies 40 pixels right of the centre, which is now (150,100).
    EXPECT_EQ((ScreenPoint{model.NODES[2].DX, model.NODES[2].DY}),
              (ScreenPoint{190, 100}));  // the centre moved

    widget.resize(500, 120);
    widget.zoomAll();
    widget.grab();
    EXPECT_EQ(widget.surface().size(), QSize(500, 120));
    // Nodes 1 and 9 are the lowest and highest on the screen. The surface is wide and low, so the
    // height limits the fit; the tolerance allows for positions rounded to whole pixels.
    EXPECT_NEAR(model.NODES[1].DY - model.NODES[9].DY, 0.8 * 120, 1.5);  // fitted to the new height
}

TEST(ModelViewWidget, PicksAFrameAndReportsModes) {
    test::ensureQtApplication();
    Model model = test::smallViewModel();
    ViewState view = test::planView();
    ModelViewWidget widget(model, view);
    widget.resize(200, 100);
    Signals seen;
    QObject::connect(&widget, &ModelViewWidget::statusTextChanged,
                     [&](const QString& s) { seen.status.push_back(s); });
    QObject::connect(&widget, &ModelViewWidget::framePicked,
                     [&](int f) { seen.picks.push_back(f); });

    widget.setMouseMode(MOUSE_SELECT);
    // Not painted yet: the pick still answers to the midpoints the view is about to show.
    mouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, 120, 50);  // frame 1's midpoint
    mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, 120, 50);
    // Two pixels right of and one below frame 3's midpoint (120,30): a pick need not hit it
    // exactly.
    mouse(widget, QEvent::MouseButtonPress, Qt::RightButton, 122,
          31);  // frame 3, then the mode ends
    widget.setMouseMode(MOUSE_SPARE);
    EXPECT_EQ(seen.picks, (std::vector<int>{1, 3}));
    EXPECT_EQ(seen.status, (std::vector<QString>{"Select Elem", "None"}));
    EXPECT_EQ(view.SEL_FRAME, 3);
    EXPECT_EQ(view.MOUSE_MODE, MOUSE_SPARE);
}

TEST(ModelViewWidget, PansWithTheDragAndZoomsWithTheWheel) {
    test::ensureQtApplication();
    Model model = test::smallViewModel();
    ViewState view = test::planView();
    ModelViewWidget widget(model, view);
    widget.resize(200, 100);
    Signals seen;
    QObject::connect(&widget, &ModelViewWidget::statusTextChanged,
                     [&](const QString& s) { seen.status.push_back(s); });

    widget.setMouseMode(MOUSE_PAN_ARMED);
    mouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, 10, 10);
    mouse(widget, QEvent::MouseMove, Qt::LeftButton, 15, 12);
    mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, 20, 4);
    // Press minus release: 10 - 20 = -10 and 10 - 4 = 6. The move in between must not be counted a
    // second time.
    EXPECT_EQ(view.VIEW_OFFX, -10);
    EXPECT_EQ(view.VIEW_OFFY, 6);
    EXPECT_EQ(seen.status, (std::vector<QString>{"Pan", "Pan"}));

    // A smaller VIEW_SCALE shows the model larger. One notch in multiplies it by 0.9, and a notch
    // back restores 1.0.
    wheel(widget, -120);  // one notch down: zoom in
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 0.9);
    wheel(widget, 60);  // half a notch: nothing yet
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 0.9);
    // The two halves add up to a full notch, so the widget has to keep the remainder between
    // events.
    wheel(widget, 60);
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 1.0);
    // Takes notches, not angles: two of them give 0.9 x 0.9 = 0.81.
    widget.turnWheel(-2);  // passed on by the main window
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 0.81);
}

}  // namespace
}  // namespace kavrin
