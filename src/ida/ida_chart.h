// Qt Charts drawings of an IDA's results (ida/ida_results.h): the IDA curves (peak storey drift
// across, intensity up; a line per record, a collapse flat at the record's last stable level;
// the 16 %, 50 % and 84 % fractiles) and the collapse fragility (the fitted lognormal over the
// observed fractions, its median marked). The Curves window shows them; kavrin-cli ida writes
// them as ida.png and fragility.png. Needs a QApplication.
#pragma once

#include "ida/ida_results.h"

#include <string>

class QChart;

namespace kavrin {

// The caller owns the charts.
QChart* makeIdaChart(const IdaResults& results);
QChart* makeFragilityChart(const IdaResults& results);

// Their titles: "IDA curves (3 records)", "Collapse fragility: median 1.2 g, beta 0.35".
std::string idaTitle(const IdaResults& results);
std::string fragilityTitle(const IdaResults& results);

}  // namespace kavrin
