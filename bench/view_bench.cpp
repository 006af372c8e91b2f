// Times the full redraw of the model view (DRAW_STRU into a 1015 x 593 image) of the
// 200,000-frame benchmark model and of a 20,000-frame model, seen at an angle as during a rotate
// drag, and one drag step in the view widget (mouse move, redraw, paint).
// Usage: kavrin-bench-view [RUNS]
#include "bench_model.h"
#include "bench_timer.h"

#include "model/text_file.h"
#include "s2k/importer.h"
#include "view/drawing.h"
#include "view/image_canvas.h"
#include "view/model_view_widget.h"
#include "view/projection.h"

#include <QApplication>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>

using namespace kavrin;

namespace {

// A canvas that draws nothing: what the layers cost without the painting.
class NullCanvas : public Canvas {
public:
    int width() const override { return 1015; }
    int height() const override { return 593; }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void line(int, int, int, int) override {}
    void polygon(std::span<const ScreenPoint>) override {}
    void polyline(std::span<const ScreenPoint>) override {}
    void text(int, int, std::string_view) override {}
};

void benchModel(const char* label, const bench::BenchModelSize& size, int runs) {
    Model model;
    ImportLog log;
    importModel(TextLines::fromText(bench::makeBenchModel(size)), model, nullptr, log);
    std::printf("\n%s: nodes %d  frames %d  sections %d\n", label, model.NNODE(), model.NFRAME(), model.NSECTION());

    const int W = 1015, H = 593;
    ViewState view;
    view.VIEW_AZIMUTH = 30;
    view.VIEW_TILT = -60;
    ZOOM_ALL(model, view, W, H);

    ImageCanvas canvas;
    NullCanvas null;
    auto points = bench::timeRuns(runs, [&] {
        CAL_NODE_POINT(model, view, W, H);
        CAL_FRAME_AXIS(model, view, W, H);
    });
    auto layers = bench::timeRuns(runs, [&] { DRAW_STRU(null, model, view); });
    auto full = bench::timeRuns(runs, [&] {
        canvas.begin(W, H);
        DRAW_STRU(canvas, model, view);
        canvas.end();
    });
    bench::report("screen points (CAL_NODE_POINT + CAL_FRAME_AXIS)", points);
    bench::report("DRAW_STRU on a canvas that draws nothing", layers);
    bench::report("DRAW_STRU into a 1015x593 image", full);

    // A rotate drag in the widget: each mouse move turns the view and repaints it at once.
    ModelViewWidget widget(model, view);
    widget.resize(W, H);
    widget.show();
    // The window is painted only once the platform has put it on its (offscreen) screen.
    while (!widget.testAttribute(Qt::WA_Mapped)) QApplication::processEvents();
    widget.setMouseMode(MOUSE_ROTATE_ARMED);
    int x = 100;
    auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, QPointF(x, 300), QPointF(x, 300), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress);
    auto drag = bench::timeRuns(runs, [&] {
        ++x;
        send(QEvent::MouseMove);
        widget.repaint();
    });
    send(QEvent::MouseButtonRelease);
    bench::report("drag step in the view widget (move + repaint)", drag);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchModel("benchmark model", bench::BenchModelSize{}, runs);
    benchModel("20,000-frame model", bench::BenchModelSize{10000, 20000, 100}, runs);
    return 0;
}
