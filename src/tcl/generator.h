// OpenSees script generation: turns the model and the settings into the lines of a Tcl script.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "tcl/record_plan.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// A file the script reads that goes beside it (the plain copy of a ground-motion record).
struct BesideFile {
    std::string name;
    std::string bytes;   // as written
    std::string source;  // the file it was made from, which it must never replace
};

// The generated script and what the generator found worth telling (never fatal).
struct Script {
    std::vector<std::string> lines;  // SCRIPT_LINES; saving ends every line with CR LF
    std::vector<std::string> warnings;
    std::vector<BesideFile> besideFiles;  // to be written into the script's folder with it
};

// Gen_tcl > OpenSEES tcl File > "Generate"; kavrin-cli generate.
// Recomputes the integration points, section properties and fibre tables of MODEL (the only
// change it makes to the model), then writes the whole script. Throws CommandError when the
// model or the settings make generation impossible ("the model has no nodes", "ANA_NSTEP must be
// 1 or more, not 0", "section B300: TY must be from 1 to 8, not 99"), FileError or InputError
// when the ground-motion record of a time history cannot be read (tcl/record_plan.h); nothing
// is returned then, so the caller keeps its previous script.
Script GENOPENSEES(Model& model, const Settings& settings,
                   BesideFiles beside = BesideFiles::Written);

// Where the lines of a script go as the generator writes them.
class ScriptSink {
public:
    virtual ~ScriptSink() = default;
    virtual void line(std::string_view text) = 0;
    // Many lines at once, each followed by CR LF (none holds a line break of its own). By
    // default given to line() one by one.
    virtual void lines(std::string_view text);
};

// GENOPENSEES with the lines given to SINK as they are written; Script::lines stays empty. Throws
// as GENOPENSEES, the lines given so far being the sink's to drop. BESIDE says whether the files
// the script reads beside it will be written there (tcl/record_plan.h).
Script GENOPENSEES(Model& model, const Settings& settings, ScriptSink& sink,
                   BesideFiles beside = BesideFiles::Written);

// kavrin-cli generate -o: GENOPENSEES saved into SCRIPT_PATH (CR LF after every line, the file
// replaced only once complete) and the files the script wants beside it, without holding the
// script's lines in memory. A script that goes to a device or a pipe (/dev/stdout) gets nothing
// beside it: it names a plain record where it is. Returns the warnings and the beside files
// (Script::lines empty). Throws as GENOPENSEES and writeBesideFiles; the script file is then as
// it was.
Script writeOpenSeesScript(Model& model, const Settings& settings, const std::string& scriptPath);

// Gen_tcl > OpenSEES tcl File > "Save"; kavrin-cli generate -o. Writes the files SCRIPT wants
// beside it into the folder of SCRIPT_PATH. Throws FileError, and CommandError, before anything
// is written, when a file beside would replace the script itself or the record it was made from.
void writeBesideFiles(const Script& script, const std::string& scriptPath);

}  // namespace kavrin
