// The Curves window's two views of an IDA folder: "IDA curves" and "Collapse fragility", read
// from the runs in the folder for the model (ida/ida_results.h) and drawn as the IDA window
// draws them (ida/ida_views.h).
#include "results/curves_window.h"

#include "charts/chart_drawing.h"
#include "model/errors.h"
#include "results/curve_chart.h"
#include "ui/window_support.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kavrin {

namespace {

// The places of the two views in the curve list.
constexpr int kIdaCurvesKind = 4, kFragilityKind = 5;

}  // namespace

// The index must match the order in which kindBox lists its kinds: 4 gives Curves and 5 gives
// Fragility. Any other index, including the -1 of a box with no selection, gives nullopt.
std::optional<IdaView> CurvesWindow::idaViewChosen() const {
    switch (kindBox->currentIndex()) {
        case kIdaCurvesKind:
            return IdaView::Curves;
        case kFragilityKind:
            return IdaView::Fragility;
        default:
            return std::nullopt;
    }
}

void CurvesWindow::modelReplaced(const QString& modelFile) {
    modelFile_ = modelFile;
}

// The folder and the kind are set before draw(), because draw() takes what to read from the
// controls. A view other than 1 falls back to the curves.
bool CurvesWindow::showIdaResults(const QString& folder, int view) {
    setFolder(folder);
    kindBox->setCurrentIndex(view == 1 ? kFragilityKind : kIdaCurvesKind);
    return draw();
}

// An error thrown in the command leaves results empty, so the window is cleared and an earlier
// chart does not stay beside the new folder's error.
bool CurvesWindow::drawIda(IdaView view) {
    std::optional<IdaResults> results;
    const bool read = runCommand(this, prompts_, [&] {
        if (folder_.isEmpty())
            throw CommandError(
                "no IDA folder was chosen: press Folder... and pick the ida.txt of an IDA");
        const std::string folder = localPath(folder_);
        if (!isIdaFolder(folder))
            throw CommandError(folder + " holds no IDA (no " + kIdaManifest +
                               "): press Folder... and pick the ida.txt of an IDA");
        // Only the file name goes in, without its directories: a model file "/jobs/a/frame.dat" is
        // passed as "frame.dat".
        results = loadIdaResults(model_, localPath(QFileInfo(modelFile_).fileName()), folder);
    });
    if (results)
        displayIda(std::move(*results), view);
    else
        display(std::nullopt);
    return read;
}

void CurvesWindow::displayIda(IdaResults results, IdaView view) {
    // Has to come first: it shows the empty chart, and would wipe the IDA chart if it ran after
    // the lines below.
    display(std::nullopt);
    ida_ = std::move(results);
    idaView_ = view;
    showChart(chartView, makeIdaViewChart(*ida_, view));
    fillIdaTable(idaTable, *ida_, view);
    idaTable->setVisible(true);
    const QStringList notes = idaNotes(*ida_);
    notesLabel->setText(notes.join(QLatin1Char('\n')));
    notesLabel->setVisible(!notes.isEmpty());
    for (QPushButton* b : {pngButton, svgButton, csvButton})
        b->setEnabled(true);
}

// Builds a fresh chart from ida_ and idaView_ at the size of the one on screen. Call it only while
// ida_ holds results.
QImage CurvesWindow::idaImage(qreal ratio) const {
    return chartImage(makeIdaViewChart(*ida_, idaView_), chartView->size(), ratio);
}

QByteArray CurvesWindow::idaSvg() const {
    QChart* chart = makeIdaViewChart(*ida_, idaView_);
    return chartSvg(chart, chart->title(), chartView->size());
}

}  // namespace kavrin
