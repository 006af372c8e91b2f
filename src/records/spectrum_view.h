// The spectrum view of the windows where records are chosen (the Analysis Setting, Suite and IDA
// windows): the response spectrum Sa of each record, their mean and mean ± one standard deviation,
// on linear or logarithmic axes ("Log axes"), with the model's first period marked when it is
// known. The records are read and their spectra computed when they change, not when the view is
// drawn; a record that cannot be read is left out and named below the chart.
#pragma once

#include "records/record_source.h"
#include "records/response_spectrum.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QChartView;
class QCheckBox;
class QLabel;

namespace kavrin {

// A record as a spectrum view shows it: its name in the legend, the record, and the factor its
// values (in g of its unit) are multiplied by to be the accelerations in g that the analysis
// applies (1 for a record an IDA scales itself; GM_FACTOR / the model's g for a suite's record).
struct SpectrumRecord {
    std::string name;
    RecordSource source;
    double scale = 1;

    bool operator==(const SpectrumRecord&) const = default;
};

class SpectrumView : public QWidget {
    Q_OBJECT

public:
    // EMPTY_TITLE is the chart's title while there is no record.
    explicit SpectrumView(QWidget* parent = nullptr, const QString& emptyTitle = QStringLiteral(
                                                         "Add records to see their spectra"));

    // Reads RECORDS (a plain record played at PLAIN_DT, 0 for none) and draws their spectra.
    // The same records as before are not read again.
    void setRecords(const std::vector<SpectrumRecord>& records, double plainDt);
    // T1 in s, marked on the chart; 0 when it is not known.
    void setFirstPeriod(double seconds);
    // The damping ratio of the spectra (0 to below 1; anything else keeps the one before).
    void setDamping(double ratio);
    // A note on what the spectra are of, shown below the chart before the records left out.
    void setNote(const QString& note);

    // The spectra drawn, one per record read, and their names.
    const std::vector<ResponseSpectrum>& spectra() const { return spectra_; }
    const std::vector<std::string>& names() const { return names_; }
    double firstPeriod() const { return firstPeriod_; }

    QChartView* chartView;
    QCheckBox* logBox;
    QLabel* noteLabel;  // the note, and the records that could not be read and why

private:
    void computeSpectra();
    void redraw();

    std::vector<SpectrumRecord> records_;
    double plainDt_ = 0;
    std::vector<RecordInG> read_;  // the records read, in g as applied
    std::vector<std::string> names_;
    std::vector<std::string> problems_;
    std::vector<ResponseSpectrum> spectra_;
    QString note_, emptyTitle_;
    double firstPeriod_ = 0, damping_ = 0.05;
    bool hasRecords_ = false;
};

}  // namespace kavrin
