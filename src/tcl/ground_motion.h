// Ground-motion records of time histories: reading them, and deciding what the script says about
// them. A record is a plain file of accelerations (whitespace-separated numbers, any number per
// line, as OpenSees "-filePath" reads it) or a PEER NGA .AT2 file: four header lines, the fourth
// holding the number of points and the time step ("NPTS=  3930, DT=   .0100 SEC", or in the
// older layout "3930   0.0100   NPTS, DT"), then the values.
//
// OpenSees reads plain files only, so the script names a plain copy of a record's values written
// beside it. Only a bare file name of plain characters (the default GMX.txt) is named as it
// stands, for the user to put beside the script.
#pragma once

#include "model/settings.h"
#include "model/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

enum class RecordFormat { Plain, PeerAt2 };

struct GroundMotionRecord {
    std::string path;
    RecordFormat format = RecordFormat::Plain;
    std::vector<double> values;
    double dt = 0;      // the .AT2 header's time step; 0 for a plain file
    std::string title;  // .AT2: the event and station line
    std::string units;  // .AT2: the third line ("ACCELERATION TIME SERIES IN UNITS OF G")
};

// Whether PATH names a PEER record: its name ends in ".AT2" (any case).
bool isAt2Path(std::string_view path);

// The record in BYTES (the bytes of a file, decoded as text files are), read as FORMAT; PATH
// names it in errors. Throws InputError (PATH, line) for a value that is not a number, an .AT2
// header without NPTS and DT, a time step that is not positive, a count of values other than
// NPTS, and a record without values.
GroundMotionRecord parseGroundMotion(std::string_view bytes, RecordFormat format,
                                     const std::string& path);

// Analysis Setting > record "Browse..." and its chart; the generator; kavrin-cli suite.
// Reads the record PATH (.AT2 by its name, else plain) a piece at a time: a record of any size
// takes the memory of its values only. Throws FileError or InputError.
GroundMotionRecord readGroundMotion(const std::string& path);

// Whether the script generator reads the record GM_FILE names (and copies its values beside the
// script), rather than naming it as it stands for OpenSees to find beside the script: any name
// but a bare plain name of a file that is not an .AT2 record.
bool isReadRecord(std::string_view file);

// Where the files a script reads beside it go: into its folder, or nowhere when the script goes
// to a device or a pipe (standard output), whose folder is no place for them.
enum class BesideFiles { Written, NotWritten };

// What the script says about the record of a time history, and the values it needs beside it.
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
