// Times the script window with a big script: "Generate" on the 100,000-joint, 200,000-frame
// benchmark model and a script of exactly 1,000,000 lines, each until the memo shows it, with
// the longest time the window went without handling events meanwhile; scrolling and typing in
// the full memo; collecting the memo's lines for "Save". For comparison, QPlainTextEdit's own
// setPlainText, which blocks the window for the whole time.
// Usage: kavrin-bench-script-window [RUNS]   (runs offscreen unless QT_QPA_PLATFORM says otherwise)
#include "bench_model.h"
#include "bench_timer.h"

#include "s2k/importer.h"
#include "tcl/generator.h"
#include "tcl/script_window.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace kavrin;

namespace {

class NoPrompts : public Prompts {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    void showError(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
    QColor chooseColour(QWidget*, const QColor&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;

    std::string path =
        bench::writeBenchModel(bench::BenchModelSize{}, "kavrin-bench-script-window.s2k");
    Model model;
    ImportLog log;
    importModelFile(path, model, nullptr, log);
    std::filesystem::remove(path);
    Settings settings;
    settings.REC_SEC_DEFORM = -1;
    size_t lines = GENOPENSEES(model, settings).lines.size();
    std::printf("benchmark model: nodes %d  frames %d  script lines %zu\n", model.NNODE(),
                model.NFRAME(), lines);

    NoPrompts prompts;
    ScriptWindow window(model, settings, prompts);
    window.show();
    QApplication::processEvents();

    // Runs the event loop until the memo shows the script; the longest gap between two turns of
    // the loop is how long the window was unresponsive.
    double longestStall = 0;
    auto untilShown = [&] {
        QElapsedTimer gap;
        gap.start();
        while (window.isFilling()) {
            QApplication::processEvents();
            longestStall = std::max(longestStall, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        }
    };

    bench::report("GENOPENSEES alone",
                  bench::timeRuns(runs, [&] { GENOPENSEES(model, settings); }));
    bench::report("Generate until the memo shows it", bench::timeRuns(runs, [&] {
                      window.generateClick();
                      longestStall = 0;
                      untilShown();
                  }));
    std::printf("  longest time without events while laying out: %.1f ms\n", longestStall);

    std::vector<std::string> million;
    for (int k = 1; k <= 1000000; ++k)
        million.push_back("element elasticBeamColumn " + std::to_string(k) + " " +
                          std::to_string(k) + " " + std::to_string(k + 1) + " 1 " +
                          std::to_string(k % 7 + 1));
    double worst = 0;
    bench::report("memo: 1,000,000 lines until shown", bench::timeRuns(runs, [&] {
                      longestStall = 0;
                      window.showScript(million);
                      untilShown();
                      worst = std::max(worst, longestStall);
                  }));
    std::printf("  longest time without events while laying out: %.1f ms\n", worst);
    QString text = window.scriptText->toPlainText();
    QPlainTextEdit plain;
    bench::report("for comparison: QPlainTextEdit::setPlainText",
                  bench::timeRuns(runs, [&] { plain.setPlainText(text); }));
    bench::report("memo: scroll to the end and repaint", bench::timeRuns(runs, [&] {
                      QScrollBar* bar = window.scriptText->verticalScrollBar();
                      bar->setValue(bar->value() == bar->maximum() ? 0 : bar->maximum());
                      window.scriptText->viewport()->repaint();
                  }));
    bench::report("memo: type a character (1,000,000 lines)", bench::timeRuns(runs, [&] {
                      window.scriptText->insertPlainText(QStringLiteral("x"));
                      window.scriptText->viewport()->repaint();
                  }));
    bench::report("memo: lines for Save (1,000,000 lines)",
                  bench::timeRuns(runs, [&] { window.memoLines(); }));
    return 0;
}
