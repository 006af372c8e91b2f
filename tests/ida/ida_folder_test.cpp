/*
 * Follows an incremental dynamic analysis through its folder, from plan to fragility. prepareIda
 * turns model, settings, options and records into an Ida, setIntensities measures the unscaled
 * records, and runFiles and writeRun lay down one folder per record and level. The manifest and
 * run files are read back, both as written and with faults whose line and message are checked.
 * OpenSees is not started: fakeRun writes the output that loadIdaResults then judges and sums into
 * curves, a fragility and tables.
 */
#include "ida/ida_folder.h"
#include "ida/ida_results.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace kavrin::test {
namespace {

namespace fs = std::filesystem;

// Each test builds its own, so changes to the model or settings stay within that test. ANA_TYPE
// has to be a time history, since prepareIda refuses other kinds of analysis.
struct Frame {
    Model model;
    Settings settings;
    Frame() {
        ImportLog log;
        importModelFile(fixturePath("frame3/frame3.s2k"), model, nullptr, log);
        settings.ANA_TYPE = TIME_HISTORY;
    }
};

// The period is given outright, so the spectral intensities checked below are taken at 0.4 s.
IdaOptions fixedLevels() {
    IdaOptions o;
    o.levels = {0.2, 0.4};
    o.period = 0.4;
    return o;
}

TEST(IdaFolder, RunsScaleTheirRecordToTheirLevel) {
    Frame f;
    TempDir dir;
    // Bare accelerations in cm/s2 with no time step of their own: GM_DT supplies it. The value
    // 98.1 is 0.1 g, and the peak of 196.2 is 0.2 g.
    const std::string plain = dir.write("quake.txt", "0 98.1 -196.2 49.05 0\n");
    f.settings.GM_DT = 0.01;
    // The two sources differ in what they must state: the AT2 file is given by path alone, while
    // the plain text file carries its unit and direction after the path.
    const std::vector<RecordSource> records = {
        parseRecordSource(fixturePath("frame3/pulse.AT2"), true),
        parseRecordSource(plain + ":cm/s2:1", true)};
    Ida ida = prepareIda(f.model, "frame3.s2k", f.settings, fixedLevels(), records);
    ASSERT_EQ(ida.records.size(), 2u);
    EXPECT_EQ(ida.records[0].folder, "01-pulse");
    EXPECT_EQ(ida.records[1].folder, "02-quake");
    EXPECT_EQ(ida.gravity, 9810);
    // Has to come before runFiles, because a run's scale is its level divided by the record's
    // unscaled intensity.
    setIntensities(ida);
    const RecordInG inG = readRecordInG(ida.records[1].source, 0.01);
    EXPECT_DOUBLE_EQ(ida.records[1].intensity,
                     recordIntensity(inG, IntensityMeasure::SaT1, 0.4, 0.05));

    const RunFiles run = runFiles(f.model, ida, 1, 0.4);
    EXPECT_EQ(run.folder, "02-quake/0.4g");
    EXPECT_DOUBLE_EQ(run.scale, 0.4 / ida.records[1].intensity);
    // The script's factor turns cm/s2 into g and g into the model's mm/s2 at the run's scale.
    const double factor = run.scale * 9810 / 981;
    const TextLines lines = TextLines::fromText(run.script);
    bool named = false;
    for (int k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (!line.starts_with("set iGMfact")) continue;
        named = true;
        // The factor stands in quotes in the script; stod reads the number after the first quote
        // and stops at the closing one.
        const double written = std::stod(std::string(line.substr(line.find('"') + 1)));
        EXPECT_NEAR(written, factor, 1e-12 * factor);
    }
    // Without this the loop would pass on a script that has no iGMfact line at all.
    EXPECT_TRUE(named);
    ASSERT_FALSE(run.beside.empty());
    EXPECT_EQ(run.beside.back().first, kIdaRunFile);
    // The run file is read back through its own parser, so the level and scale that describe the
    // run on disk are tied to those that went into its script.
    const IdaRunEntry entry = parseIdaRun(run.beside.back().second, "run.txt");
    EXPECT_EQ(entry.level, 0.4);
    EXPECT_DOUBLE_EQ(entry.scale, run.scale);

    // Written once; the same run again changes nothing and keeps its exit status.
    const std::string folder = dir.file("ida");
    writeIdaManifest(ida, folder);
    EXPECT_TRUE(writeRun(folder, run));
    // Stands for a finished run. A second writeRun that rewrote the folder could lose this status,
    // and the run would look as if it had never been made.
    writeFileBytes(folder + "/02-quake/0.4g/exit-status.txt", "0\n");
    EXPECT_FALSE(writeRun(folder, run));
    EXPECT_TRUE(fs::exists(folder + "/02-quake/0.4g/exit-status.txt"));
    const std::vector<IdaRunEntry> listed = listRuns(ida, 1, folder);
    // The options hold two levels, but the folder for 0.2 was not written, so one run is listed.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].folder, "02-quake/0.4g");

    // The manifest reads back as written.
    const Ida back = readIda(folder);
    EXPECT_EQ(back.modelDigest, ida.modelDigest);
    EXPECT_EQ(back.modelName, "frame3.s2k");
    EXPECT_EQ(back.options.levels, ida.options.levels);
    EXPECT_EQ(back.options.period, 0.4);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[1].source.file, ida.records[1].source.file);
    EXPECT_STREQ(back.records[1].source.unit->name, "cm/s2");
    // Compared exactly, not within a tolerance: the manifest has to write enough digits for the
    // double to come back unchanged, or scales computed after reading would drift from those
    // already on disk.
    EXPECT_EQ(back.records[1].intensity, ida.records[1].intensity);
    EXPECT_EQ(back.settings.GM_DT, 0.01);

    // Another model's IDA is refused, naming both.
    Frame other;
    // Moving one node by one unit is enough to change the digest, which is what tells the two
    // models apart; the name is there for the message.
    other.model.NODES[8].X += 1;
    Ida second = prepareIda(other.model, "frame3b.s2k", other.settings, fixedLevels(), records);
    try {
        refuseIdaOfAnotherModel(second, folder);
        // Reached when nothing was thrown; the refusal itself is the expected outcome.
        ADD_FAILURE();
    } catch (const CommandError& e) {
        EXPECT_EQ(std::string(e.what()),
                  folder + " holds the IDA of another model (frame3.s2k, digest " +
                      ida.modelDigest.substr(0, 8) + "); this one is frame3b.s2k (digest " +
                      second.modelDigest.substr(0, 8) + "): give another folder");
    }
}

TEST(IdaFolder, WhatAnIdaCannotBeRunWith) {
    Frame f;
    const std::vector<RecordSource> pulse = {parseRecordSource(fixturePath("frame3/pulse.AT2"), true)};
    struct Case {
        // Makes one change to settings and records that are otherwise accepted, so the message can
        // come from that change alone.
        std::function<void(Settings&, std::vector<RecordSource>&)> change;
        std::string message;
    } cases[] = {
        {[](Settings& s, auto&) { s.ANA_TYPE = 4; },
         "an IDA runs time histories: ANA_TYPE must be 5 (Time History Analysis) or 6 (D+L+Time "
         "Hist Analysis), not 4"},
        {[](Settings& s, auto&) { s.REC_NODE_DISP = 0; },
         "an IDA measures storey drifts from the node displacements: REC_NODE_DISP must be on"},
        {[](Settings&, auto& r) { r.clear(); }, "an IDA needs at least one record"},
        {[](Settings&, auto& r) { r.push_back(r.front()); },
         "the record " + fixturePath("frame3/pulse.AT2") + " (g, direction 1) is given twice"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case keep one case's change from leaking into the next.
        Settings s = f.settings;
        std::vector<RecordSource> records = pulse;
        c.change(s, records);
        try {
            prepareIda(f.model, "frame3.s2k", s, fixedLevels(), records);
            ADD_FAILURE() << c.message;
        } catch (const CommandError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// A link to a record is the record: given beside it in the same unit and direction, it would
// count twice in the fragility (normalised paths alone missed it).
TEST(IdaFolder, ALinkToARecordGivenIsRefusedAsTheRecordTwice) {
    Frame f;
    TempDir dir;
    const std::string link = dir.file("same.AT2");
    fs::create_symlink(fixturePath("frame3/pulse.AT2"), link);
    try {
        prepareIda(f.model, "frame3.s2k", f.settings, fixedLevels(),
                   {parseRecordSource(fixturePath("frame3/pulse.AT2"), true),
                    parseRecordSource(link, true)});
        ADD_FAILURE() << "the link was taken for another record";
    } catch (const CommandError& e) {
        // The message names the link, the second of the two as given, rather than the file it
        // leads to, so the user can find it on the command line.
        EXPECT_EQ(e.what(), "the record " + link + " (g, direction 1) is given twice");
    }
}

TEST(IdaFolder, ManifestFaultsNameTheirLine) {
    const std::string head = "Kavrin IDA 1\nmodel " + std::string(64, 'a') + " m.s2k\n";
    struct Case {
        std::string text;
        // The line the error must carry. It is 0 where the fault belongs to the options as a
        // whole, as with a hunt of 0 runs, and the last line where something is absent from the
        // file, as when the head stands alone.
        long long line;
        std::string message;
    } cases[] = {
        {"Kavrin suite 1\n", 1, "not an IDA file of this program: it starts with 'Kavrin suite 1', "
                                "not 'Kavrin IDA 1'"},
        {"Kavrin IDA 1\nmodel abc m.s2k\nlevels 0.1\n", 2, "a model line reads model DIGEST NAME"},
        {head + "levels 0.2,0.1\n", 3, "--levels must increase: 0.1 comes after 0.2"},
        {head + "levels 0.1\nperiod x\n", 4, "'x' is not a valid floating point value"},
        {head + "levels 0.1\nrecord 01-a furlong/s2 1 0.3 a.AT2\n", 4,
         "unknown unit 'furlong/s2': give g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2"},
        {head + "levels 0.1\nrecord ../a g 1 0.3 a.AT2\n", 4,
         "the record folder '../a' is not a plain folder name of the IDA"},
        {head + "levels 0.1\nrecord 01-a g 4 0.3 a.AT2\n", 4,
         "the direction must be 1, 2 or 3, not '4'"},
        {head + "levels 0.1\nrecord 01-a g 1 0.3 a.AT2\nrecord 01-a g 1 0.3 b.AT2\n", 5,
         "the record folder 01-a comes twice"},
        {head + "levels 0.1\nsteps 5\n", 4,
         "a line of an IDA file does not start with 'steps' (model, model-file, measure, period, "
         "damping, collapse-drift, gravity, levels, hunt, setting or record)"},
        {head + "hunt x 0.1 0.1\n", 3, "a hunt line reads hunt RUNS FIRST STEP"},
        {head + "hunt 0 0.1 0.1\n", 0, "--runs must be from 1 to 100 per record, not 0"},
        {head, 2, "the IDA file has neither levels nor a hunt line"},
        {head + "levels 0.1\nsetting ANA_TYPE=x\n", 4, "ANA_TYPE: 'x' is not a valid integer value"},
        // Found by the fuzz target: a setting outside its range.
        {head + "levels 0.1\nsetting NUM_DIGITS=2\n", 4, "NUM_DIGITS must be from 4 to 17, not 2"},
    };
    for (const Case& c : cases) {
        try {
            parseIda(c.text, "ida.txt");
            ADD_FAILURE() << c.text;
        } catch (const InputError& e) {
            EXPECT_EQ(e.file(), "ida.txt");
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
    struct RunCase {
        const char* text;
        // A missing level or scale is known only once the text ends, so that case expects the last
        // line, 2.
        long long line;
        const char* message;
    } runs[] = {
        {"level 0.1\n", 1, "not a run file of an IDA: it starts with 'level 0.1', not 'Kavrin IDA run 1'"},
        {"Kavrin IDA run 1\nlevel 0\nscale 1\n", 2, "the level must be above 0 g, not '0'"},
        {"Kavrin IDA run 1\nlevel 0.1\n", 2, "the run file gives no level or no scale"},
        {"Kavrin IDA run 1\nlevel 0.1\nfactor 2\n", 3,
         "a line of a run file starts with level or scale, not 'factor 2'"},
    };
    for (const RunCase& c : runs) {
        try {
            parseIdaRun(c.text, "run.txt");
            ADD_FAILURE() << c.text;
        } catch (const InputError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
}

// A run folder as OpenSees would leave it: node0.out of the frame's 8 nodes whose first storey
// drifts DRIFT % at its peak (the storeys above move with it), up to END seconds of 0.01.
void fakeRun(const std::string& folder, double drift, double end, const std::string& exit,
             const std::string& log) {
    fs::create_directories(folder);
    std::string text;
    // The small margin keeps rounding in k * 0.01 from dropping the last row: an end of 1.5 gives
    // 150 rows and 0.8 gives 80.
    for (int k = 1; k * 0.01 <= end + 1e-9; ++k) {
        const double t = k * 0.01;
        // A half sine that peaks at end / 2 and returns to zero. The drift in percent is taken of
        // a first storey 4000 mm high, so 1 % is 40 mm. Both ends used here, 1.5 and 0.8, have a
        // row exactly at the peak.
        const double u = drift / 100 * 4000 * std::sin(3.14159265358979 * t / end);
        text += formatGeneral(t);
        // Nodes 1 and 2 are the base and stay still; the other six share one displacement, so the
        // storeys above the first have no drift. A row is the time followed by three values per
        // node.
        for (int node = 1; node <= 8; ++node)
            text += " " + formatGeneral(node <= 2 ? 0.0 : u) + " 0 0";
        text += "\n";
    }
    writeFileBytes(folder + "/node0.out", text);
    writeFileBytes(folder + "/opensees.log", log);
    // An empty exit string leaves no status file at all, which is different from a status that
    // reports a failure.
    if (!exit.empty()) writeFileBytes(folder + "/exit-status.txt", exit + "\n");
}

// The four runs each take a different path to a verdict: finished with small drift, finished
// beyond the collapse drift, stopped early, and crashed. The curves, fractions and tables below
// all follow from these four verdicts.
TEST(IdaResults, RunsJudgedAndSummed) {
    Frame f;
    TempDir dir;
    const std::string folder = dir.file("ida");
    Ida ida = prepareIda(f.model, "frame3.s2k", f.settings, fixedLevels(),
                         {parseRecordSource(fixturePath("frame3/pulse.AT2"), true),
                          parseRecordSource(fixturePath("frame3/sweep.AT2"), true)});
    setIntensities(ida);
    writeIdaManifest(ida, folder);
    // Records outside and levels inside, the same order in which the results are expected back:
    // both pulse runs, then both sweep runs.
    for (size_t r = 0; r < 2; ++r)
        for (double level : ida.options.levels)
            writeRun(folder, runFiles(f.model, ida, r, level));
    // pulse: 1.5 s of 0.01; sweep: 1.5 s of 0.0125.
    fakeRun(folder + "/01-pulse/0.2g", 1.0, 1.5, "0", "analysis reached step 150 of 150\n");
    // Runs to its end, yet 12 % is past the collapse drift of 10 %, so the drift alone makes it a
    // collapse.
    fakeRun(folder + "/01-pulse/0.4g", 12.0, 1.5, "0", "");
    // The end of 0.8 s is 64 steps of 0.0125, matching the log. The drift of 2 % is far below the
    // limit: stopping short of the record's end is what counts as collapse here.
    fakeRun(folder + "/02-sweep/0.2g", 2.0, 0.8, "0",
            "analysis stopped at step 64 of 120 (OpenSees's messages are in analysis.log)\n");
    // The output covers the whole 1.5 s with a small drift, but the exit status overrides it: the
    // run is failed, neither stable nor collapsed.
    fakeRun(folder + "/02-sweep/0.4g", 1.0, 1.5, "crashed", "");

    const IdaResults results = loadIdaResults(f.model, "frame3.s2k", folder);
    ASSERT_EQ(results.runs.size(), 4u);
    struct Expected {
        const char* state;
        bool collapsed;
        double drift;
    } expected[] = {{"stable", false, 1.0}, {"collapsed", true, 12.0}, {"collapsed", true, 2.0},
                    {"failed", false, -1}};
    for (size_t k = 0; k < 4; ++k) {
        const IdaRunResult& r = results.runs[k];
        EXPECT_EQ(r.state, expected[k].state) << r.folder;
        EXPECT_EQ(r.collapsed, expected[k].collapsed) << r.folder;
        // The -1 marks the failed run, whose drift is not compared.
        if (expected[k].drift > 0) {
            EXPECT_NEAR(r.peakStoreyDrift, expected[k].drift, 1e-3 * expected[k].drift) << r.folder;
        }
    }
    EXPECT_EQ(results.runs[2].problem,
              "analysis stopped at step 64 of 120 (OpenSees's messages are in analysis.log)");
    EXPECT_EQ(results.runs[3].problem, "failed: OpenSees crashed");
    // The curves: the pulse stands at 0.2 g and is flat there out to the collapse drift.
    ASSERT_EQ(results.curves.size(), 2u);
    ASSERT_TRUE(results.curves[0].capacity);
    EXPECT_EQ(*results.curves[0].capacity, 0.2);
    EXPECT_EQ(results.curves[0].points.back().drift, 10);
    ASSERT_EQ(results.observed.size(), 2u);
    EXPECT_EQ(results.observedFraction[0], 0.5);  // one of two at 0.2 g
    // At 0.4 g the pulse collapsed and the sweep crashed, so the fraction is 1 of 1. Counting the
    // crash as a run that stood would give 0.5 and pull the fragility towards higher levels.
    EXPECT_EQ(results.observedFraction[1], 1.0);  // the crash does not count
    ASSERT_TRUE(results.fragility);

    const std::string csv = idaCsv(results);
    const TextLines rows = TextLines::fromText(csv);
    // One header row and the four runs; the failed run keeps its row.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], "record,level,im_unscaled,scale_factor,peak_storey_drift,peak_roof_drift,"
                       "collapsed,state,problem");
    EXPECT_TRUE(std::string(rows[1]).starts_with("01-pulse,0.2," +
                                                 formatGeneral(ida.records[0].intensity) + ","));
    // The roof moves the same 40 mm as the first floor, over a height of 10400 mm: 40 / 10400 is
    // 0.38461538 %. The empty last field is the problem, which a stable run does not have.
    EXPECT_TRUE(std::string(rows[1]).ends_with(",1,0.38461538,0,stable,")) << rows[1];
    // Both drift fields are empty rather than 0, so a failed run cannot be read as one that did
    // not move.
    EXPECT_TRUE(std::string(rows[4]).ends_with(",,,0,failed,failed: OpenSees crashed")) << rows[4];
    EXPECT_TRUE(fragilityCsv(results).starts_with("median,beta,method\n"));
    EXPECT_TRUE(fragilityCsv(results).ends_with(",mle-collapse-counts\n"));

    // The tables beside the views: the sweep never stood, its curve is flat at its collapse.
    const IdaTable records = idaRecordTable(results);
    EXPECT_EQ(records.headers[4], "Collapse (g)");
    EXPECT_EQ(records.rows, (std::vector<std::vector<std::string>>{
                                {"01-pulse", "2", "1", "0.2", "0.2"},
                                {"02-sweep", "2", "1", "", "0.2"}}));
    // Probabilities to 4 decimals in the table and 6 in the CSV.
    const double fitted = collapseProbability(*results.fragility, 0.2);
    // The expected text repeats the rounding: scale by 1e6, round, scale back, then format. The
    // table's value below does the same with 1e4 from the unrounded probability, so nothing is
    // rounded twice.
    const std::string p = formatGeneral(std::round(fitted * 1e6) / 1e6);
    EXPECT_EQ(fragilityTable(results).rows[0],
              (std::vector<std::string>{"0.2", "0.5", formatGeneral(std::round(fitted * 1e4) / 1e4)}));
    EXPECT_TRUE(fragilityPointsCsv(results).starts_with(
        "level,observed_fraction,fitted_probability\n0.2,0.5," + p + "\n0.4,1,"))
        << fragilityPointsCsv(results);
}

TEST(IdaResults, FractilesOfTheRecordsIntensities) {
    // The values are given out of order, so fractile has to order them itself.
    EXPECT_EQ(fractile({3, 1, 2}, 0.5), 2);
    // Interpolates between ordered values: 0.16 of the way over two intervals is position 0.32,
    // which gives 1 + 0.32 = 1.32.
    EXPECT_NEAR(fractile({1, 2, 3}, 0.16), 1.32, 1e-12);
    // The position is exactly 1, the middle value. The infinite neighbour must not enter even with
    // weight 0, since 0 times infinity is not a number.
    EXPECT_EQ(fractile({1, 2, std::numeric_limits<double>::infinity()}, 0.5), 2);
    // Position 1.68 lies between 2 and infinity, so the fractile is infinite: no finite intensity
    // reaches it.
    EXPECT_TRUE(std::isinf(fractile({1, 2, std::numeric_limits<double>::infinity()}, 0.84)));
}

}  // namespace
}  // namespace kavrin::test
