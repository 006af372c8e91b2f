// The choices of the IDA window (Gen_tcl > Run IDA), which projects keep as they keep the other
// windows' choices: the records with their units and directions, the levels or the hunt settings,
// the intensity measure, period, damping and collapse drift, the IDA folder and how many runs go
// at once.
#pragma once

#include "ida/ida_plan.h"
#include "records/record_source.h"

#include <string>
#include <vector>

namespace kavrin {

struct IdaChoices {
    std::vector<RecordSource> records;
    IdaOptions options;  // its period 0: T1 from a modal run of the model
    std::string folder;  // the IDA folder; empty until one is given
    int jobs = 0;        // runs at once; 0: one per processor

    bool operator==(const IdaChoices&) const = default;
};

}  // namespace kavrin
