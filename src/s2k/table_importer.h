// Import of an S2K file in the table layout that SAP2000 writes since version 7 (see
// table_file.h) into the model store: the same model the version 6 importer builds.
#pragma once

#include "model/model.h"
#include "model/text_file.h"
#include "s2k/importer.h"

namespace kavrin {

// File > Import Sap2000 txt file; kavrin, kavrin-cli info|generate|render (all through
// importModel, which picks the layout).
// Reads the tables of LINES into a new model, reporting the fourteen progress messages of
// READSAP2000. Names of joints, frames, sections, ... are texts numbered in order of appearance.
// Everything that is not carried over is reported in LOG: each table that is not read (once, in
// one warning) and each object whose content changes the structure. Throws InputError (1-based
// line, message) for a bad value or row, a missing key, a name defined twice or a reference to a
// name that no table defines, and (without a line) when the file has no joint.
Model readSapTables(const TextLines& lines, const ImportProgress& progress, ImportLog& log);

}  // namespace kavrin
