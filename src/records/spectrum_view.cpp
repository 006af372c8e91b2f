/*
 * Keeps the chart in step with its inputs through three stages: reading and scaling the records,
 * computing their spectra, and drawing. Each setter restarts at the earliest stage it affects, so
 * new records go through all three, a new damping ratio reuses the values already read, and a new
 * note, first period or axis choice just redraws. Every path ends in redraw(), which builds the
 * chart and the text below it from the stored members.
 */
#include "records/spectrum_view.h"

#include "charts/chart_drawing.h"
#include "records/spectrum_chart.h"
#include "ui/window_support.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavrin {

SpectrumView::SpectrumView(QWidget* parent, const QString& emptyTitle)
    : QWidget(parent), emptyTitle_(emptyTitle) {
    chartView = new QChartView(this);
    chartView->setObjectName(QStringLiteral("spectrumChart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(300, 150);
    logBox = new QCheckBox(QStringLiteral("Log axes"), this);
    logBox->setObjectName(QStringLiteral("logBox"));
    logBox->setToolTip(QStringLiteral("Periods and Sa on logarithmic axes"));
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("spectrumNote"));
    noteLabel->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(noteLabel, 1);
    row->addWidget(logBox, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartView, 1);
    layout->addLayout(row);

    connect(logBox, &QCheckBox::toggled, this, [this] { redraw(); });
    // Shows the empty title at once, before any setter is called.
    redraw();
}

void SpectrumView::setRecords(const std::vector<SpectrumRecord>& records, double plainDt) {
    // hasRecords_ lets the first call through even when its arguments equal the initial members,
    // an empty list and a step of 0.
    if (hasRecords_ && records == records_ && plainDt == plainDt_) return;
    hasRecords_ = true;
    records_ = records;
    plainDt_ = plainDt;
    read_.clear();
    names_.clear();
    problems_.clear();
    for (const SpectrumRecord& record : records_) {
        // The try stands inside the loop so that one unreadable record costs only itself and the
        // others are still read.
        try {
            RecordInG values = readRecordInG(record.source, plainDt_);
            for (double& v : values.values)
                v *= record.scale;
            // Values and name are added together, and only after a successful read, so read_,
            // names_ and later spectra_ share their indices.
            read_.push_back(std::move(values));
            names_.push_back(record.name);
        } catch (const std::exception& error) {
            problems_.push_back(error.what());
        }
    }
    computeSpectra();
}

void SpectrumView::setFirstPeriod(double seconds) {
    // Negative values and NaN become 0 as well, so the comparison below works on an ordinary
    // number and repeated NaN calls do not redraw.
    const double period = seconds > 0 ? seconds : 0;
    if (period == firstPeriod_) return;
    firstPeriod_ = period;
    redraw();
}

void SpectrumView::setDamping(double ratio) {
    // The range test keeps a ratio that checkDamping would throw for from reaching
    // responseSpectrum; written negated, it turns NaN away too.
    if (!(ratio >= 0 && ratio < 1) || ratio == damping_) return;
    damping_ = ratio;
    computeSpectra();
}

void SpectrumView::setNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    redraw();
}

void SpectrumView::computeSpectra() {
    spectra_.clear();
    const std::vector<double> periods = defaultPeriods();
    for (const RecordInG& record : read_)
        spectra_.push_back(responseSpectrum(record.values, record.dt, damping_, periods));
    redraw();
}

void SpectrumView::redraw() {
    QChart* chart = nullptr;
    if (spectra_.empty()) {
        chart = new QChart;
        // An empty spectra_ has two causes, told apart by records_: nothing was chosen, or every
        // chosen record failed to read.
        chart->setTitle(records_.empty() ? emptyTitle_ : QStringLiteral("No record could be read"));
    } else {
        chart = makeSpectrumChart(spectra_, names_, {logBox->isChecked(), firstPeriod_});
    }
    showChart(chartView, chart);
    QStringList notes;
    if (!note_.isEmpty()) notes.append(note_);
    for (const std::string& problem : problems_)
        notes.append(QStringLiteral("Left out: ") + textFromBytes(problem));
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());
}

}  // namespace kavrin
