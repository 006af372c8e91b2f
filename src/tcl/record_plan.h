// What a script says about the record of a time history, and the values it needs beside it.
// OpenSees reads plain files only, so the script names a plain copy of a record's values written
// beside it. Only a bare file name of plain characters (the default GMX.txt) is named as it
// stands, for the user to put beside the script.
#pragma once

#include "model/settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// Whether the script generator reads the record GM_FILE names (and copies its values beside the
// script), rather than naming it as it stands for OpenSees to find beside the script: any name
// but a bare plain name of a file that is not an .AT2 record.
bool isReadRecord(std::string_view file);

// Where the files a script reads beside it go: into its folder, or nowhere when the script goes
// to a device or a pipe (standard output), whose folder is no place for them.
enum class BesideFiles { Written, NotWritten };

struct RecordPlan {
    std::string scriptName;  // the file the script reads: beside the script, or where it is
    double dt = 0;
    int steps = 0;
    double factor = 0;
    int direction = 1;
    bool copied = false;             // COPY goes beside the script as scriptName
    std::string copy;                // when copied: the values the analysis uses, one a line
    std::string source;              // the record file read ("" when it is not read)
    std::vector<std::string> notes;  // warnings: more steps than the record has
};

// The record of SETTINGS (GM_FILE, GM_DT, GM_NSTEP, GM_FACTOR, GM_DIR) as the script will use it.
// A bare plain name of letters, digits, ".", "_", "-" and "+" is named as it stands and not
// read; any other record is read and its values, as many as the analysis takes (GM_NSTEP, or
// the record's length), copied beside the script as "<name>.gm.txt". When BESIDE is NotWritten a
// plain record is named where it is instead (an .AT2 record, which OpenSees cannot read, keeps
// the copy's name, and a note says the copy is not written). GM_DT 0 takes the .AT2 header's
// time step, GM_NSTEP 0 the number of values.
// Throws FileError or InputError for a record that cannot be read, CommandError for settings
// outside their ranges or that cannot make a script (0 steps of a record that is not read).
RecordPlan planRecord(const Settings& settings, BesideFiles beside = BesideFiles::Written);

}  // namespace kavrin
