// Reading ground-motion records: PEER .AT2 and plain files, their faults with file and line, and
// long records read a piece at a time.
#include "records/ground_motion.h"

#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// NPTS=7 in the fourth line has to match the 5 + 2 values below it, or the parse is refused. The
// numbers have no zero before the point: .1034E-02 is 0.001034.
const char* const AT2 =
    "PEER NGA STRONG MOTION DATABASE RECORD\n"
    "Imperial Valley-06, 10/15/1979, El Centro Array #6, 230\n"
    "ACCELERATION TIME SERIES IN UNITS OF G\n"
    "NPTS=    7, DT=   .0100 SEC\n"
    "  .1034E-02  .1051E-02 -.2000E-02  .3000E-01  .0000E+00\n"
    " -.1500E-01  .2500E-02\n";

// The text is parsed from memory; "r.AT2" is just the name that errors have to carry back, and
// BadRecordsNameFileAndLine compares it with error.file().
GroundMotionRecord parse(const std::string& text, RecordFormat format) {
    return parseGroundMotion(text, format, "r.AT2");
}

TEST(GroundMotion, ReadsPeerAndPlainRecords) {
    GroundMotionRecord peer = parse(AT2, RecordFormat::PeerAt2);
    EXPECT_EQ(peer.dt, 0.01);
    EXPECT_EQ(peer.values, (std::vector<double>{0.001034, 0.001051, -0.002, 0.03, 0, -0.015,
                                                0.0025}));
    EXPECT_EQ(peer.units, "ACCELERATION TIME SERIES IN UNITS OF G");
    EXPECT_EQ(peer.title, "Imperial Valley-06, 10/15/1979, El Centro Array #6, 230");

    // The layout of the older PEER database: the numbers first, then their names.
    GroundMotionRecord old = parse("PEER STRONG MOTION DATABASE RECORD\nLOMAP\nUNITS OF G\n"
                                   "    3    0.0050    NPTS, DT\n 0.1 0.2\n 0.3\n",
                                   RecordFormat::PeerAt2);
    EXPECT_EQ(old.dt, 0.005);
    EXPECT_EQ(old.values, (std::vector<double>{0.1, 0.2, 0.3}));

    // Plain: any number of values per line, blanks and tabs between them.
    GroundMotionRecord plain = parse("0\n1.5 -2e-1\t3\n\n  4 \n", RecordFormat::Plain);
    EXPECT_EQ(plain.values, (std::vector<double>{0, 1.5, -0.2, 3, 4}));
    // A plain record has no header to give a time step, so dt stays 0 and the step has to come
    // from elsewhere.
    EXPECT_EQ(plain.dt, 0);
}

TEST(GroundMotion, BadRecordsNameFileAndLine) {
    const std::string head = "PEER\nEVENT\nUNITS OF G\n";
    struct Case {
        std::string text;
        RecordFormat format;
        int line;
        std::string message;
    } cases[] = {
        {"0.1\n0.2 x3\n", RecordFormat::Plain, 2, "'x3' is not a valid floating point value"},
        {"\n \n", RecordFormat::Plain, 0, "the record holds no values"},
        {head + "NPTS=  2\n0.1 0.2\n", RecordFormat::PeerAt2, 4,
         "no number of points (NPTS=) and time step (DT=) in the fourth line of a PEER .AT2 "
         "record, 'NPTS=  2'"},
        {head + "NPTS=  2, DT= 0 SEC\n0.1 0.2\n", RecordFormat::PeerAt2, 4,
         "a time step that is not positive in the fourth line of a PEER .AT2 record, "
         "'NPTS=  2, DT= 0 SEC'"},
        {head + "NPTS=  3, DT= .01 SEC\n0.1 0.2\n", RecordFormat::PeerAt2, 5,
         "the header (line 4) gives NPTS=3, the file ends after 2 values"},
        {head + "NPTS=  2, DT= .01 SEC\n0.1 0.2\n0.3\n", RecordFormat::PeerAt2, 6,
         "value 3 is one more than the NPTS=2 of the header (line 4)"},
        {head + "NPTS=  2, DT= .01 SEC\n0.1 1.0D-02\n", RecordFormat::PeerAt2, 5,
         "'1.0D-02' is not a valid floating point value"},
        {"PEER\nEVENT\n", RecordFormat::PeerAt2, 2,
         "a PEER .AT2 record starts with four header lines; this file ends after 2 lines"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.text, c.format);
            ADD_FAILURE() << c.message;
        } catch (const InputError& error) {
            EXPECT_EQ(error.file(), "r.AT2");
            EXPECT_EQ(error.line(), c.line) << c.message;
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(GroundMotion, LongRecordsAreReadAPieceAtATime) {
    // More than a piece of the reader, lines ending in CR LF, LF and CR, a UTF-8 mark first.
    TempDir dir;
    std::string text = "\xEF\xBB\xBF";
    const int n = 300000;
    // The endings rotate with k % 3, so three values take 3 + 2 + 2 bytes and the whole text
    // 700003 with the mark.
    for (int k = 0; k < n; ++k)
        text += std::to_string(k % 7) + (k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\n" : "\r");
    const std::string path = dir.write("long.txt", text + "x\n");
    try {
        readGroundMotion(path);
        ADD_FAILURE();
    } catch (const InputError& error) {
        EXPECT_EQ(error.line(), n + 1);
        EXPECT_EQ(error.message(), "'x' is not a valid floating point value");
    }
    dir.write("long.txt", text);
    const GroundMotionRecord r = readGroundMotion(path);
    ASSERT_EQ(r.values.size(), size_t(n));
    EXPECT_EQ(r.values[299999], 299999 % 7);
    // Reading in pieces must give the same values as parsing the whole text at once, so a line
    // ending or value mishandled where two pieces meet shows up here.
    EXPECT_EQ(r.values, parseGroundMotion(text, RecordFormat::Plain, path).values);
}

}  // namespace
}  // namespace kavrin::test
