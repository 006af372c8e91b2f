// What a script says about its record: GMX.txt named as it stands, a read record copied beside
// the script with the values the analysis takes, and the settings that cannot make a script.
#include "tcl/record_plan.h"

#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

const char* const AT2 =
    "PEER NGA STRONG MOTION DATABASE RECORD\n"
    "Imperial Valley-06, 10/15/1979, El Centro Array #6, 230\n"
    "ACCELERATION TIME SERIES IN UNITS OF G\n"
    "NPTS=    7, DT=   .0100 SEC\n"
    "  .1034E-02  .1051E-02 -.2000E-02  .3000E-01  .0000E+00\n"
    " -.1500E-01  .2500E-02\n";

TEST(RecordPlan, DefaultsNameGmxAsItStands) {
    const RecordPlan plan = planRecord(Settings{});
    EXPECT_EQ(plan.scriptName, "GMX.txt");
    EXPECT_FALSE(plan.copied);
    EXPECT_EQ(plan.dt, 0.02);
    EXPECT_EQ(plan.steps, 1000);
    EXPECT_EQ(plan.factor, 0.1);
    EXPECT_EQ(plan.direction, 1);
}

TEST(RecordPlan, ReadRecordsAreCopiedWithTheirHeaderValues) {
    TempDir dir;
    Settings s;
    s.GM_FILE = dir.write("RSN6 IMPVALL.I-ELC180.AT2", AT2);
    s.GM_DT = 0;
    s.GM_NSTEP = 0;
    s.GM_FACTOR = 9810;
    s.GM_DIR = 2;
    RecordPlan plan = planRecord(s);
    EXPECT_EQ(plan.scriptName, "RSN6_IMPVALL.I-ELC180.gm.txt");
    EXPECT_TRUE(plan.copied);
    EXPECT_EQ(plan.dt, 0.01);
    EXPECT_EQ(plan.steps, 7);
    EXPECT_EQ(plan.copy, "0.001034\r\n0.001051\r\n-0.002\r\n0.03\r\n0\r\n-0.015\r\n0.0025\r\n");
    EXPECT_EQ(plan.source, s.GM_FILE);
    EXPECT_TRUE(plan.notes.empty());

    // Only the steps the analysis takes are copied.
    s.GM_NSTEP = 3;
    EXPECT_EQ(planRecord(s).copy, "0.001034\r\n0.001051\r\n-0.002\r\n");

    // Given values win, with a word where they do not fit the record.
    s.GM_DT = 0.02;
    s.GM_NSTEP = 10;
    plan = planRecord(s);
    EXPECT_EQ(plan.dt, 0.02);
    EXPECT_EQ(plan.steps, 10);
    EXPECT_EQ(plan.copy.size(), 53u);  // the record's 7 values: there are no more
    EXPECT_EQ(plan.notes,
              (Lines{"GM_DT 0.02 s is not the time step 0.01 s of " + s.GM_FILE +
                         ": the record is played at another speed",
                     "GM_NSTEP is 10 but " + s.GM_FILE +
                         " has 7 values: OpenSees takes the ground acceleration as 0 after 0.14 s"}));

    // A plain file in a folder is read and copied too; it has no time step of its own.
    s.GM_FILE = dir.write("el centro.txt", "0.1 0.2\n0.3\n");
    s.GM_DT = 0;
    EXPECT_THROW(planRecord(s), CommandError);
    s.GM_DT = 0.005;
    s.GM_NSTEP = 0;
    plan = planRecord(s);
    EXPECT_EQ(plan.scriptName, "el_centro.gm.txt");
    EXPECT_EQ(plan.steps, 3);

    // A script that goes to standard output names a plain record where it is, and only names
    // the copy of an .AT2 record, which nothing writes.
    plan = planRecord(s, BesideFiles::NotWritten);
    EXPECT_EQ(plan.scriptName, s.GM_FILE);
    EXPECT_FALSE(plan.copied);
    EXPECT_EQ(plan.copy, "");
    EXPECT_EQ(plan.steps, 3);
    s.GM_FILE = dir.file("RSN6 IMPVALL.I-ELC180.AT2");
    plan = planRecord(s, BesideFiles::NotWritten);
    EXPECT_EQ(plan.scriptName, "RSN6_IMPVALL.I-ELC180.gm.txt");
    EXPECT_EQ(plan.notes.back(),
              "the script reads RSN6_IMPVALL.I-ELC180.gm.txt, which only a "
              "script saved into a file gets beside it");
}

TEST(RecordPlan, SettingsThatCannotMakeAScript) {
    struct Case {
        void (*change)(Settings&);
        const char* message;
    } cases[] = {
        {[](Settings& s) { s.GM_DIR = 4; }, "GM_DIR must be 1, 2 or 3, not 4"},
        {[](Settings& s) { s.GM_DT = -0.01; }, "GM_DT must be 0 or from 1E-6 to 10, not -0.01"},
        {[](Settings& s) { s.GM_DT = 1e-9; }, "GM_DT must be 0 or from 1E-6 to 10, not 1E-9"},
        {[](Settings& s) { s.GM_DT = 1e308; }, "GM_DT must be 0 or from 1E-6 to 10, not 1E308"},
        {[](Settings& s) { s.GM_FACTOR = 0; },
         "GM_FACTOR must be from -1000000 to 1000000 other than 0, not 0"},
        {[](Settings& s) { s.GM_NSTEP = 0; },
         "GM_NSTEP is 0, which takes the length of the record, but GMX.txt is not read here "
         "(OpenSees reads it beside the script): give GM_NSTEP"},
        {[](Settings& s) { s.GM_FILE = ""; }, "GM_FILE names no ground-motion record"},
    };
    for (const Case& c : cases) {
        Settings s;
        c.change(s);
        try {
            planRecord(s);
            ADD_FAILURE() << c.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A record that is not there is the system's error about that file.
    Settings s;
    s.GM_FILE = "/no/such/folder/r.AT2";
    EXPECT_THROW(planRecord(s), FileError);
}

TEST(RecordPlan, TheScriptReadsTheCopyBesideIt) {
    TempDir dir;
    Model model = importText(
        "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\nJOINT\n  1  X=0  Y=0  Z=0\n"
        "  2  X=0  Y=0  Z=3000\n\nRESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n"
        "\nMASS\n  ADD=2  U1=1  U2=1  U3=1\n");
    Settings s;
    s.ANA_TYPE = 5;
    s.GM_FILE = dir.write("r.AT2", AT2);
    s.GM_DT = 0;
    s.GM_NSTEP = 0;
    s.GM_FACTOR = 9810;
    s.GM_DIR = 2;
    Script script = GENOPENSEES(model, s);
    const Lines head = {"set iGMfile \"r.gm.txt\";", "set iGMdirection \"2\"; ",
                        "set iGMfact \"9810\";  ", "set dt 0.01;   "};
    auto at = std::find(script.lines.begin(), script.lines.end(), head[0]);
    ASSERT_NE(at, script.lines.end());
    EXPECT_EQ(Lines(at, at + 4), head);
    EXPECT_EQ(script.lines.back(), "analyze 7 0.01");
    ASSERT_EQ(script.besideFiles.size(), 1u);
    EXPECT_EQ(script.besideFiles[0].name, "r.gm.txt");
    EXPECT_EQ(script.besideFiles[0].bytes,
              "0.001034\r\n0.001051\r\n-0.002\r\n0.03\r\n0\r\n-0.015\r\n0.0025\r\n");

    std::filesystem::create_directory(dir.path() / "out");
    writeBesideFiles(script, dir.file("out/model.tcl"));
    EXPECT_EQ(readBytes(dir.file("out/r.gm.txt")),
              "0.001034\r\n0.001051\r\n-0.002\r\n0.03\r\n0\r\n-0.015\r\n0.0025\r\n");

    // Neither the script nor the record is replaced by the copy.
    try {
        writeBesideFiles(script, dir.file("out/r.gm.txt"));
        ADD_FAILURE();
    } catch (const CommandError& error) {
        EXPECT_EQ(error.what(), "the script " + dir.file("out/r.gm.txt") +
                                    " is where the copy r.gm.txt of its record goes beside it: "
                                    "save the script under another name");
    }
    // A link where the copy goes that leads to the record itself: the same file.
    Settings linked = s;
    std::filesystem::create_directory(dir.path() / "src");
    linked.GM_FILE = dir.write("src/r.txt", "0.1 0.2\n");
    linked.GM_DT = 0.01;
    std::filesystem::create_directory(dir.path() / "x");
    std::filesystem::create_symlink("../src/r.txt", dir.path() / "x/r.gm.txt");
    const Script again = GENOPENSEES(model, linked);
    try {
        writeBesideFiles(again, dir.file("x/model.tcl"));
        ADD_FAILURE();
    } catch (const CommandError& error) {
        EXPECT_EQ(error.what(), dir.file("x/r.gm.txt") + " is the record " + linked.GM_FILE +
                                    ": an output never replaces its input; choose another file");
    }
    EXPECT_EQ(readBytes(linked.GM_FILE), "0.1 0.2\n");

    // A record that cannot be read stops generation before the model is touched.
    s.GM_FILE = dir.write("bad.AT2", "PEER\n");
    EXPECT_THROW(GENOPENSEES(model, s), InputError);
}

}  // namespace
}  // namespace kavrin::test
