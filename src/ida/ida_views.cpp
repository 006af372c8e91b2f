/*
 * Turns the results of an IDA into what a window shows or exports: a chart, CSV text, a filled
 * table widget and a list of notes. Chart, CSV and table branch on the same test, so a view other
 * than Curves gets the fragility form in all three and they stay in step. Nothing is kept between
 * calls; each works only from the results passed in.
 */
#include "ida/ida_views.h"

#include "ida/ida_chart.h"
#include "model/number_format.h"
#include "ui/window_support.h"

#include <QTableWidget>

namespace kavrin {

QChart* makeIdaViewChart(const IdaResults& results, IdaView view) {
    return view == IdaView::Curves ? makeIdaChart(results) : makeFragilityChart(results);
}

std::string idaViewCsv(const IdaResults& results, IdaView view) {
    return view == IdaView::Curves ? idaCsv(results) : fragilityPointsCsv(results);
}

void fillIdaTable(QTableWidget* table, const IdaResults& results, IdaView view) {
    const IdaTable data =
        view == IdaView::Curves ? idaRecordTable(results) : fragilityTable(results);
    // clear() drops the old items and header texts but keeps the table's size, so both counts are
    // set anew. The columns must exist before their labels are set, or the labels would be lost.
    table->clear();
    table->setColumnCount(int(data.headers.size()));
    QStringList headers;
    for (const std::string& header : data.headers)
        headers.append(QString::fromStdString(header));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(data.rows.size()));
    for (int row = 0; row < int(data.rows.size()); ++row) {
        const std::vector<std::string>& cells = data.rows[size_t(row)];
        for (int column = 0; column < int(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(textFromBytes(cells[size_t(column)]));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The first column keeps its default alignment; the others go right so that their
            // figures line up.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
}

// The fit's line comes first, then the notes of the results, then those of the fit. Without a fit
// and without notes the list is empty.
QStringList idaNotes(const IdaResults& results) {
    QStringList notes;
    if (results.fragility)
        notes.append(
            QStringLiteral("Collapse fragility: median %1 g, beta %2 (%3).")
                .arg(QString::fromStdString(formatSignificant(results.fragility->median, 4)),
                     QString::fromStdString(formatSignificant(results.fragility->beta, 4)),
                     QString::fromStdString(results.fragility->method)));
    for (const std::string& note : results.notes)
        notes.append(QStringLiteral("Note: ") + textFromBytes(note));
    if (results.fragility)
        for (const std::string& note : results.fragility->notes)
            notes.append(QStringLiteral("Note: ") + textFromBytes(note));
    return notes;
}

}  // namespace kavrin
