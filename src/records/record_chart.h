// The chart of a ground-motion record that the Analysis Setting window shows beside the record's
// settings (Qt Charts, in kavrin_charts, below the windows that show it; needs a QApplication).
#pragma once

#include "records/ground_motion.h"

class QChart;

namespace kavrin {

// RECORD's accelerations against time, played at time step DT (the record's own when 0), with
// its peak marked and named in the title. The caller owns it.
QChart* makeRecordChart(const GroundMotionRecord& record, double dt);

}  // namespace kavrin
