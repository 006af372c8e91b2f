// Times the full redraw of the model view (DRAW_STRU into a 1015 x 593 image) of the
// 200,000-frame benchmark model and of a 20,000-frame model, seen at an angle as during a rotate
// drag, one drag step in the view widget (mouse move, redraw, paint), one tick of an animation
// in it (the deformed shape of the next step drawn and painted), and the force diagram of every
// frame with its values, seen whole and zoomed in ten times.
// Usage: kavrin-bench-view [RUNS]
#include "bench_model.h"
#include "bench_timer.h"

#include "model/animation_history.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "view/drawing.h"
#include "view/force_layer.h"
#include "view/image_canvas.h"
#include "view/model_view_widget.h"
#include "view/projection.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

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

// The processor time of this thread, in milliseconds: what the redraw costs when the machine is
// shared with other work (the wall-clock figures then also count the waits).
double threadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall-clock figures as the other benchmarks report them, followed by the median processor time.
void measure(const std::string& what, int runs, const std::function<void()>& work) {
    std::vector<double> cpu;
    auto wall = bench::timeRuns(runs, [&] {
        const double start = threadMs();
        work();
        cpu.push_back(threadMs() - start);
    });
    std::sort(cpu.begin(), cpu.end());
    bench::report(what, wall);
    std::printf("%-48s                            cpu %9.2f ms\n", "", cpu[cpu.size() / 2]);
}

// A moment diagram on every frame (a parabola of its own size and sign, offset along Z by up to
// 30 pixels) with its values written, drawn on its own as the force window redraws it: seen
// whole, where the values crowd each other, and zoomed in ten times, where most lie off the
// surface.
void benchForceDiagram(Model& model, const ViewState& seen, int runs) {
    const int W = 1015, H = 593;
    ForceDiagram diagram;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const double size = 1 + f % 97;
        diagram.members.push_back({f, -size, (f % 3 - 1) * size, 1.5 * size, {0, 0, 1}});
    }
    diagram.lengthPerUnit = 30 * seen.VIEW_SCALE / 97;
    diagram.labelUnit = "kN-m";
    NullCanvas null;
    ViewState view = seen;
    view.SHOW_FRAME_LABEL = -1;
    for (const double zoom : {1.0, 10.0}) {
        view.VIEW_SCALE = seen.VIEW_SCALE / zoom;
        CAL_NODE_POINT(model, view, W, H);
        measure(zoom == 1 ? "  DRAW_FORCE_DIAGRAM with values, whole model"
                          : "  DRAW_FORCE_DIAGRAM with values, zoomed in 10x",
                runs, [&] { DRAW_FORCE_DIAGRAM(null, model, view, diagram); });
    }
    CAL_NODE_POINT(model, seen, W, H);
}

void benchModel(const char* label, const bench::BenchModelSize& size, int runs) {
    Model model;
    ImportLog log;
    importModel(TextLines::fromText(bench::makeBenchModel(size)), model, nullptr, log);
    std::printf("\n%s: nodes %d  frames %d  sections %d\n", label, model.NNODE(), model.NFRAME(),
                model.NSECTION());

    const int W = 1015, H = 593;
    ViewState view;
    view.VIEW_AZIMUTH = 30;
    view.VIEW_TILT = -60;
    ZOOM_ALL(model, view, W, H);

    ImageCanvas canvas;
    NullCanvas null;
    measure("screen points (CAL_NODE_POINT + CAL_FRAME_AXIS)", runs, [&] {
        CAL_NODE_POINT(model, view, W, H);
        CAL_FRAME_AXIS(model, view, W, H);
    });
    measure("DRAW_STRU on a canvas that draws nothing", runs,
            [&] { DRAW_STRU(null, model, view); });
    measure("DRAW_STRU into a 1015x593 image", runs, [&] {
        canvas.begin(W, H);
        DRAW_STRU(canvas, model, view);
        canvas.end();
    });

    measure("the same at 2 device pixels a pixel (HiDPI)", runs, [&] {
        canvas.begin(W, H, 2.0);
        DRAW_STRU(canvas, model, view);
        canvas.end();
    });

    // The layers of the default view one by one, on the screen points just computed.
    auto layer = [&](const char* name, const std::function<void()>& draw) {
        measure(std::string("  ") + name, runs, [&] {
            canvas.begin(W, H);
            draw();
            canvas.end();
        });
    };
    layer("DRAW_BLANK", [&] { DRAW_BLANK(canvas); });
    layer("DRAW_NODE", [&] { DRAW_NODE(canvas, model); });
    layer("DRAW_FIX", [&] { DRAW_FIX(canvas, model, view); });
    layer("DRAW_FRAME", [&] { DRAW_FRAME(canvas, model); });
    layer("DRAW_MOMENT_RELEASE", [&] { DRAW_MOMENT_RELEASE(canvas, model); });
    benchForceDiagram(model, view, runs);

    // A rotate drag in the widget: each mouse move turns the view and repaints it at once.
    ModelViewWidget widget(model, view);
    widget.resize(W, H);
    widget.show();
    // The window is painted only once the platform has put it on its (offscreen) screen.
    while (!widget.testAttribute(Qt::WA_Mapped))
        QApplication::processEvents();
    widget.setMouseMode(MOUSE_ROTATE_ARMED);
    int x = 100;
    auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, QPointF(x, 300), QPointF(x, 300), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress);
    measure("drag step in the view widget (move + repaint)", runs, [&] {
        ++x;
        send(QEvent::MouseMove);
        widget.repaint();
    });
    send(QEvent::MouseButtonRelease);

    // The animation timer's tick: the next step's deformed shape drawn and painted. The steps
    // sway the building along X, more at the top.
    constexpr int kSteps = 20;
    AnimationHistory history;
    history.reset(model.NNODE(), kSteps);
    for (int S = 1; S <= kSteps; ++S) {
        double* xyz = history.row(S);
        for (int n = 1; n <= model.NNODE(); ++n, xyz += 3)
            xyz[0] = 1e-4 * model.NODES[n].Z * std::sin(S * 0.3);
    }
    int step = 0;
    measure("animation tick in the view widget (step + repaint)", runs, [&] {
        widget.showAnimationStep(history, step % kSteps + 1, 20);
        widget.repaint();
        ++step;
    });
    widget.redraw();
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
