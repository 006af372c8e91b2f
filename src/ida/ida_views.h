// The two views of an IDA's results, shown alike by the IDA window and by the Curves window
// (Post > Curves "IDA curves", "Collapse fragility"): the IDA curves with their fractiles and a
// table of the records, and the collapse fragility with a table of the observed points; each
// exported as PNG and SVG (its chart) and CSV (ida.csv's rows, or the observed points with the
// fit).
#pragma once

#include "ida/ida_results.h"

#include <QStringList>

#include <string>

class QChart;
class QTableWidget;

namespace kavrin {

enum class IdaView { Curves, Fragility };

// The chart of VIEW; the caller owns it.
QChart* makeIdaViewChart(const IdaResults& results, IdaView view);

// The CSV text of VIEW: idaCsv or fragilityPointsCsv.
std::string idaViewCsv(const IdaResults& results, IdaView view);

// Fills TABLE with VIEW's table (idaRecordTable or fragilityTable), read only.
void fillIdaTable(QTableWidget* table, const IdaResults& results, IdaView view);

// What the user should read beside the views: the fitted median and beta, the notes of the
// results and of the fit ("01-pulse: no collapse up to 2.8 g").
QStringList idaNotes(const IdaResults& results);

}  // namespace kavrin
