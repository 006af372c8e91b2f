// The benchmark model in the table layout of later SAP2000 versions, written from the model the
// version 6 text imports to, so that both layouts hold the same structure.
#pragma once

#include "model/model.h"

#include <string>

namespace kavrin::bench {

// The table-layout text of MODEL (a model imported from a version 6 file): joints, restraints,
// masses, diaphragms (every joint of each, its master included), materials, frame sections,
// frames with their sections and angles, load patterns and loads, with the further keys that
// SAP2000 writes in its rows. Names are the numbers of the records.
std::string tableTextOf(const Model& model);

}  // namespace kavrin::bench
