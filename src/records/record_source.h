// A record as the user names it: its file, the unit of its values and the direction it shakes,
// "FILE[:UNIT[:DIRECTION]]" on the command line; and the record read into g with its time step.
#pragma once

#include "records/record_units.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

struct RecordSource {
    std::string file;
    const AccelerationUnit* unit = nullptr;  // g unless given
    int direction = 1;                       // 1 X, 2 Y, 3 Z

    bool operator==(const RecordSource&) const = default;
};

// kavrin-cli spectrum RECORD[:UNIT], kavrin-cli ida --record FILE[:UNIT[:DIRECTION]]. What
// stands after a colon is read as a unit (or, with WITH_DIRECTION, a direction 1 to 3 last) unless
// TEXT as a whole names a file or it reads as part of a path (it starts with "/" or holds "." or
// "\\"), so "C:/gm/r.AT2" and "odd:name.txt" are files. DIRECTION is used when none is given.
// Throws CommandError for an unknown unit ("unknown unit 'cms2' of the record r.AT2: give g,
// m/s2, cm/s2, mm/s2, in/s2 or ft/s2"), a direction other than 1 to 3 or no file name.
RecordSource parseRecordSource(std::string_view text, bool withDirection, int direction = 1);

// "FILE:UNIT:DIRECTION" as parseRecordSource reads it back (the unit and direction always).
std::string recordSourceText(const RecordSource& source);

// The name of the record in FILE in legends and CSV data: its file's name without the folder
// ("/" or "\\") and the last extension ("r.AT2" and "gm/r.txt" are "r", "rsn1.h1.AT2" is
// "rsn1.h1").
std::string recordName(std::string_view file);

// A record's accelerations in g and the time step they are played at.
struct RecordInG {
    std::string file;
    std::vector<double> values;  // g
    double dt = 0;
};

// Reads SOURCE: an .AT2 record brings its time step; a plain record takes PLAIN_DT (0: none, an
// error). Throws FileError, InputError (file, line) and CommandError (a plain record without a
// time step: "the plain record r.txt has no time step of its own: give it (--dt, GM_DT)").
RecordInG readRecordInG(const RecordSource& source, double plainDt);

}  // namespace kavrin
