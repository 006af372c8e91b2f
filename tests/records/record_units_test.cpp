/*
 * Checks the steps that turn a record's file and unit into accelerations in g, and those into an
 * intensity and a scale factor. A text such as r.AT2:cm/s2:1 is split into file, unit and
 * direction; readRecordInG then reads the file and converts its values with that unit.
 * recordIntensity reduces them to one number, and scaleFactor sets a target against it. An unknown
 * unit ends in an empty result, a null pointer, a fallback with a note or a CommandError,
 * depending on the function asked.
 */
#include "records/intensity.h"
#include "records/record_source.h"
#include "records/record_units.h"

#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin::test {
namespace {

TEST(RecordUnits, TheModelsGravityFollowsItsLengthUnit) {
    struct Case {
        const char* unit;
        double g;
    } cases[] = {{"", 9810}, {"MM", 9810}, {"mm", 9810}, {"CM", 981}, {"M", 9.81},
                 {"IN", 386.09}, {"FT", 386.09 / 12}};
    for (const Case& c : cases) {
        // ASSERT, since the next line dereferences the result, which is empty for an unknown unit.
        ASSERT_TRUE(gravityInLengthUnit(c.unit)) << c.unit;
        EXPECT_NEAR(*gravityInLengthUnit(c.unit), c.g, 1e-9 * c.g) << c.unit;
    }
    EXPECT_FALSE(gravityInLengthUnit("furlong"));
    std::string note;
    // An unknown unit does not stop modelGravity: it falls back to millimetres and says so through
    // note, where gravityInLengthUnit returns nothing.
    EXPECT_EQ(modelGravity("furlong", &note), 9810);
    EXPECT_EQ(note, "the model's length unit 'furlong' is not known: g is taken as 9810 "
                    "(millimetres per second squared)");
}

TEST(RecordUnits, UnitsAndTheirSpellings) {
    struct Case {
        const char* name;
        const char* unit;
        // How much of the unit makes one g: 981 for cm/s2, so a value in that unit is divided by
        // 981 to get g.
        double perG;
    } cases[] = {{"g", "g", 1},          {"G", "g", 1},           {"m/s2", "m/s2", 9.81},
                 {"m/s^2", "m/s2", 9.81}, {"cm/s/s", "cm/s2", 981}, {"mm/s2", "mm/s2", 9810},
                 {"in/s2", "in/s2", 386.09}, {"FT/S2", "ft/s2", 386.09 / 12}};
    for (const Case& c : cases) {
        const AccelerationUnit* unit = findAccelerationUnit(c.name);
        ASSERT_NE(unit, nullptr) << c.name;
        EXPECT_STREQ(unit->name, c.unit);
        EXPECT_NEAR(unit->perG, c.perG, 1e-9 * c.perG);
    }
    EXPECT_EQ(findAccelerationUnit("gal"), nullptr);
    EXPECT_EQ(accelerationUnitNames(), "g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2");
}

TEST(RecordSource, FileUnitAndDirection) {
    TempDir dir;
    // What follows the colon begins like a unit but belongs to the path: the text must not be cut
    // at cm/s2.
    const std::string odd = dir.write("odd:cm/s2.txt", "0.1\n");
    struct Case {
        std::string text;
        std::string file;
        const char* unit;
        int direction;
    } cases[] = {
        {"r.AT2", "r.AT2", "g", 2},
        {"r.AT2:cm/s2", "r.AT2", "cm/s2", 2},
        {"gm/r.AT2:m/s2:3", "gm/r.AT2", "m/s2", 3},
        {"r.AT2:1", "r.AT2", "g", 1},
        {"C:/gm/r.AT2", "C:/gm/r.AT2", "g", 2},
        {"C:/gm/r.AT2:in/s2:1", "C:/gm/r.AT2", "in/s2", 1},
        {"odd:name.txt", "odd:name.txt", "g", 2},
        {odd, odd, "g", 2},
    };
    for (const Case& c : cases) {
        // The 2 is the direction used when the text gives none: r.AT2 keeps it, r.AT2:1 replaces
        // it. A missing unit becomes g.
        const RecordSource s = parseRecordSource(c.text, true, 2);
        EXPECT_EQ(s.file, c.file) << c.text;
        EXPECT_STREQ(s.unit->name, c.unit) << c.text;
        EXPECT_EQ(s.direction, c.direction) << c.text;
    }
    // Without a direction a number after the colon is no unit.
    struct Refusal {
        const char* text;
        // With true a trailing number is a direction, and 4 is out of its range; with false the 2
        // of r.AT2:2 is taken for a unit and refused as one.
        bool withDirection;
        const char* message;
    } refusals[] = {
        {"gm/r.AT2:cms2", true,
         "unknown unit 'cms2' of the record r.AT2: give g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2"},
        {"r.AT2:2", false,
         "unknown unit '2' of the record r.AT2: give g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2"},
        {"r.AT2:g:4", true, "the record 'r.AT2:g:4': the direction must be 1 (X), 2 (Y) or 3 (Z), not '4'"},
        {":g", true, "the record ':g' names no file"},
    };
    for (const Refusal& r : refusals) {
        try {
            parseRecordSource(r.text, r.withDirection);
            ADD_FAILURE() << r.text;
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

TEST(RecordSource, ValuesAreReadIntoG) {
    TempDir dir;
    const std::string plain = dir.write("r.txt", "0 98.1 -196.2\n");
    const RecordInG r = readRecordInG({plain, findAccelerationUnit("cm/s2"), 1}, 0.02);
    EXPECT_EQ(r.dt, 0.02);
    ASSERT_EQ(r.values.size(), 3u);
    // 98.1 / 981 = 0.1 and -196.2 / 981 = -0.2, with room for the rounding of the division.
    EXPECT_NEAR(r.values[1], 0.1, 1e-12);
    EXPECT_NEAR(r.values[2], -0.2, 1e-12);
    // The header's DT of 0.01 wins over the 0.5 passed in; the argument serves a plain record, as
    // 0.02 did above.
    EXPECT_EQ(readRecordInG({fixturePath("frame3/pulse.AT2"), nullptr, 1}, 0.5).dt, 0.01);
    try {
        readRecordInG({plain, nullptr, 1}, 0);
        ADD_FAILURE();
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "the plain record r.txt has no time step of its own: give it "
                               "(--dt, GM_DT)");
    }
}

TEST(Intensity, PgaSaAndTheScaleFactor) {
    const RecordInG r = readRecordInG({fixturePath("frame3/pulse.AT2"), nullptr, 1}, 0);
    double peak = 0;
    for (double v : r.values)
        peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(recordIntensity(r, IntensityMeasure::Pga, 0, 0.05), peak);
    const double sa = recordIntensity(r, IntensityMeasure::SaT1, 0.4, 0.05);
    EXPECT_GT(sa, peak);  // near the pulse's own period the oscillator amplifies it
    // The factor is target over intensity, so multiplying by sa gives back 0.5. An intensity of 0
    // leaves nothing to divide by and is refused below.
    EXPECT_DOUBLE_EQ(scaleFactor(0.5, sa, r.file) * sa, 0.5);
    try {
        scaleFactor(0.5, 0, "quiet.txt");
        ADD_FAILURE();
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "the record quiet.txt has no intensity to scale (0 g): are its "
                               "values all 0?");
    }
    EXPECT_EQ(parseIntensityMeasure("PGA"), IntensityMeasure::Pga);
    EXPECT_EQ(intensityLabel(IntensityMeasure::SaT1, 0.4567), "Sa(T1 = 0.457 s)");
    try {
        parseIntensityMeasure("pgv");
        ADD_FAILURE();
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "--im must be sa (Sa at the first period) or pga, not 'pgv'");
    }
}

}  // namespace
}  // namespace kavrin::test
