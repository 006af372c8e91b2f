// Reading ground-motion records of time histories. A record is a plain file of accelerations (whitespace-separated numbers, any number per
// line, as OpenSees "-filePath" reads it) or a PEER NGA .AT2 file: four header lines, the fourth
// holding the number of points and the time step ("NPTS=  3930, DT=   .0100 SEC", or in the
// older layout "3930   0.0100   NPTS, DT"), then the values.
// The script writer decides what a script says about them (tcl/record_plan.h).
#pragma once

#include <functional>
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

// The same, giving each value in turn to VALUE instead of keeping it: RECORD gets all but the
// values. For readers that keep only some of them (the copy of as many as an analysis takes).
void scanGroundMotion(const std::string& path, GroundMotionRecord& record,
                      const std::function<void(double)>& value);

}  // namespace kavrin
