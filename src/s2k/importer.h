// Import of an S2K model file (SAP2000 version 6 block layout) into the model store.
#pragma once

#include "model/model.h"
#include "model/text_file.h"

#include <functional>
#include <string>
#include <vector>

namespace kavrin {

// Receives each of the fourteen progress messages just before its step runs.
using ImportProgress = std::function<void(const std::string& message)>;

// What an import found worth telling besides its progress: never fatal.
struct ImportLog {
    std::vector<std::string> warnings;
};

// Runs the twelve block readers in their fixed order over S2K_LINES and returns the new model.
// Reports "Import Model:", "Import Node Information", ... "Finished!" through PROGRESS.
// Throws InputError (1-based line, message) at the first bad number or bad reference, and
// (without a line) when the file holds no joint at all; the message reported last through
// PROGRESS then names the reader that failed.
Model READSAP2000(const TextLines& S2K_LINES, const ImportProgress& progress, ImportLog& log);

// File > Import Sap2000 txt file; kavrin-cli info.
// Imports S2K_LINES, in the version 6 block layout (READSAP2000) or in the table layout of later
// versions (readSapTables, when the first line that is not a comment starts with "TABLE:"), and
// replaces MODEL only when every reader succeeded: on any error MODEL, with the user's edits,
// stays as it was.
void importModel(const TextLines& S2K_LINES, Model& model, const ImportProgress& progress,
                 ImportLog& log);

// Reads and imports the file PATH. Errors name the file: InputError carries it, FileError
// reports what the system said.
void importModelFile(const std::string& path, Model& model, const ImportProgress& progress,
                     ImportLog& log);

}  // namespace kavrin
