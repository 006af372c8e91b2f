/*
 * Checks the storey drifts worked out from a time history. findStoreys groups the nodes of a model
 * into a base and storeys; readDriftRecord takes that layout and a results folder and gives the
 * peak drift of each storey and the peak roof movement; summarise combines such records into a
 * mean and a spread, which driftCsv writes for one direction. loadDriftProfile does the whole
 * chain for a suite folder. Most models come from a short s2k text, with node files small enough
 * to work out by hand.
 */
#include "results/drift.h"

#include "model/errors.h"
#include "run/suite.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace kavrin::test {
namespace {

Model importText(const std::string& s2k) {
    // Goes through the real importer, so that supports and coordinates reach findStoreys just as
    // they do from a file. The import log is dropped: a text that imports badly shows up only in
    // the checks that follow.
    Model model;
    ImportLog log;
    importModel(linesOf(s2k), model, nullptr, log);
    return model;
}

// Two storeys of two columns each, in metres: base at 0 (nodes 1, 2 fixed), storey 1 at 3.0
// (nodes 3 and 4, 4 at 3.0004: within a millimetre), storey 2 at 7.0 (nodes 5, 6), no
// diaphragms. Node 7 is pinned at 0 and counts towards the base.
const char* const FRAME =
    "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=N\n"
    "\nJOINT\n  1  X=0  Y=0  Z=0\n  2  X=5  Y=0  Z=0\n  3  X=0  Y=0  Z=3\n  4  X=5  Y=0  Z=3.0004\n"
    "  5  X=0  Y=0  Z=7\n  6  X=5  Y=0  Z=7\n  7  X=9  Y=0  Z=0\n"
    "\nRESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n  ADD=2  DOF=U1,U2,U3,R1,R2,R3\n"
    "  ADD=7  DOF=U1,U2,U3\n";

// Node file of seven nodes: the time, then X Y Z per node. The base does not move.
const char* const STEPS =
    "0.01 0 0 0 0 0 0 0.003 0.001 0 0.005 0.001 0 0.011 -0.002 0 0.009 -0.002 0 0 0 0\n"
    "0.02 0 0 0 0 0 0 -0.006 0.0015 0 -0.006 0.0015 0 -0.010 0.003 0 -0.010 0.003 0 0 0 0\n"
    "0.03 0 0 0 0 0 0 0.001 0 0 0.001 0 0 0.013 0 0 0.013 0 0 0 0 0\n";

TEST(Drift, StoreysAreTheLevelsAboveTheBase) {
    const StoreyLayout layout = findStoreys(importText(FRAME));
    // The supported nodes set the base. Node 7 is held against movement but free to rotate, and
    // that is enough for it to count along with the fixed nodes 1 and 2.
    EXPECT_EQ(layout.baseLevel, 0);
    EXPECT_EQ(layout.baseNodes, (std::vector<int>{1, 2, 7}));
    ASSERT_EQ(layout.storeys.size(), 2u);
    // Nodes within a millimetre are averaged: (3 + 3.0004) / 2 = 3.0002. The height of a storey is
    // the distance to the level below it, so the second is 7 - 3.0002 = 3.9998.
    EXPECT_NEAR(layout.storeys[0].level, 3.0002, 1e-12);
    EXPECT_EQ(layout.storeys[0].nodes, (std::vector<int>{3, 4}));
    EXPECT_NEAR(layout.storeys[0].height, 3.0002, 1e-12);
    EXPECT_EQ(layout.storeys[1].nodes, (std::vector<int>{5, 6}));
    EXPECT_NEAR(layout.storeys[1].height, 3.9998, 1e-12);
    EXPECT_FALSE(layout.storeys[0].diaphragm);
}

TEST(Drift, NodesAFewMillimetresOffTheirFloorBelongToIt) {
    // Node 6 2 mm above its floor, node 8 (free) 2 mm above the base.
    std::string s2k = FRAME;
    // The replaced piece is exactly 16 characters long, the length of the searched text. Changing
    // the spacing in FRAME means changing both the search text and this number.
    s2k.replace(s2k.find("6  X=5  Y=0  Z=7"), 16, "6  X=5  Y=0  Z=7.002");
    // Inserts at the blank line before RESTRAINT, so the new row becomes the last one of the JOINT
    // table and node 8 gets no support.
    s2k.replace(s2k.find("\nRESTRAINT"), 0, "  8  X=7  Y=0  Z=0.002\n");
    const StoreyLayout layout = findStoreys(importText(s2k));
    ASSERT_EQ(layout.storeys.size(), 2u);
    EXPECT_EQ(layout.storeys[0].nodes, (std::vector<int>{3, 4}));
    EXPECT_EQ(layout.storeys[1].nodes, (std::vector<int>{5, 6}));
    // Here the level stays at exactly 7. A node further off than a millimetre joins the storey's
    // nodes but does not shift its level, so the height below is unchanged too.
    EXPECT_EQ(layout.storeys[1].level, 7);
    EXPECT_NEAR(layout.storeys[1].height, 3.9998, 1e-12);
    // The limit comes from the levels before they are joined: the gaps from 0.002 to 3.0002 and
    // from there to 7 are 2.9982 and 3.9998, midway between them lies 3.499, and a twentieth of
    // that is 0.17495.
    const std::string rule =
        ": levels closer than 0.17495 (a twentieth of the typical storey height) are one";
    // The warnings run from the bottom of the building upwards, so the base comes before the
    // storey although node 8 has the higher number.
    EXPECT_EQ(layout.warnings,
              (std::vector<std::string>{
                  "node 8 at Z = 0.002 is taken as the base at Z = 0, not as a storey" + rule,
                  "node 6 at Z = 7.002 is taken as the storey at Z = 7" + rule}));
    // Without them no word.
    EXPECT_TRUE(findStoreys(importText(FRAME)).warnings.empty());
}

TEST(Drift, PeaksMatchTheNodeFilesWorkedByHand) {
    TempDir dir;
    dir.write("node0.out", STEPS);
    const Model model = importText(FRAME);
    Settings settings;
    settings.ANA_TYPE = TIME_HISTORY;
    const StoreyLayout layout = findStoreys(model);
    // The layout must come from the same model, since its node numbers are looked up in the node
    // files. The last argument only names the record.
    const DriftRecord r = readDriftRecord(model, settings, layout, dir.path().string(), "run");

    // X, storey 1: mean of nodes 3 and 4 is 0.004, -0.006, 0.001; over 3.0002 the peak is
    // 0.006 / 3.0002. Storey 2: mean of 5 and 6 is 0.010, -0.010, 0.013; less storey 1:
    // 0.006, -0.004, 0.012, over 3.9998: 0.012 / 3.9998.
    EXPECT_EQ(r.steps, 3);
    // The first index is the direction, 0 for X and 1 for Y, and the second the storey from the
    // bottom. Peaks are magnitudes: the largest movement of storey 1 is -0.006, and it is recorded
    // as positive.
    EXPECT_NEAR(r.peakDrift[0][0], 0.006 / 3.0002, 1e-15);
    EXPECT_NEAR(r.peakDrift[0][1], 0.012 / 3.9998, 1e-15);
    // Y: storey 1 moves 0.001, 0.0015, 0; storey 2 -0.002, 0.003, 0, so the second storey
    // drifts -0.003 and 0.0015.
    EXPECT_NEAR(r.peakDrift[1][0], 0.0015 / 3.0002, 1e-15);
    EXPECT_NEAR(r.peakDrift[1][1], 0.003 / 3.9998, 1e-15);
    // The roof is the top storey, and its movement is taken from the ground rather than from the
    // storey below: the largest mean of nodes 5 and 6 in X is 0.013.
    EXPECT_NEAR(r.peakRoof[0], 0.013, 1e-15);
    EXPECT_NEAR(r.peakRoof[1], 0.003, 1e-15);

    // The gravity steps of type 6 are left out: with ANA_NSTEP 2 only the last line counts.
    settings.ANA_TYPE = GRAVITY_TIME_HISTORY;
    settings.ANA_NSTEP = 2;
    const DriftRecord after = readDriftRecord(model, settings, layout, dir.path().string(), "g");
    // On the last line storey 1 stands at 0.001 and storey 2 at 0.013, so the drift between them
    // is 0.012, while the peak of storey 1 falls from 0.006 to 0.001.
    EXPECT_EQ(after.steps, 1);
    EXPECT_NEAR(after.peakDrift[0][1], 0.012 / 3.9998, 1e-15);
    EXPECT_NEAR(after.peakDrift[0][0], 0.001 / 3.0002, 1e-15);
}

TEST(Drift, DiaphragmMastersCarryTheTowersStoreys) {
    Model model;
    ImportLog log;
    importModelFile(fixturePath("tower/tower.s2k"), model, nullptr, log);
    const StoreyLayout layout = findStoreys(model);
    ASSERT_EQ(layout.storeys.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Where a storey has a diaphragm, its master node alone stands for the floor, and no mean
        // over the floor's nodes is taken. The ten masters are nodes 133 to 142, from the bottom
        // up.
        EXPECT_EQ(layout.storeys[i].nodes, std::vector<int>{int(133 + i)}) << i;
        EXPECT_TRUE(layout.storeys[i].diaphragm);
    }
    Settings settings;
    settings.ANA_TYPE = TIME_HISTORY;
    const DriftRecord r = readDriftRecord(model, settings, layout,
                                          fixturePath("tower/time-history"), "tower");
    EXPECT_EQ(r.steps, 1000);
    // Each X drift must be above 0 for the comparison after it to mean anything: the Y drifts are
    // held below a billionth of the X ones, which allows for rounding noise but not for mixed-up
    // directions.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_GT(r.peakDrift[0][i], 0) << i;
    // The record shakes along X only.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_LT(r.peakDrift[1][i], 1e-9 * r.peakDrift[0][i]) << i;
}

TEST(Drift, StatisticsOverRecordsAndTheCsv) {
    StoreyLayout layout;
    // Each storey gives its level, its height, its nodes and whether it has a diaphragm. Only the
    // level and the height reach the CSV; the peaks come ready-made in the records.
    layout.storeys = {{3, 3, {3}, false}, {6, 3, {5}, false}};
    // No direction is given for the record, and it then counts in X. The braces hold the drifts of
    // both storeys in X, then in Y, followed by the roof peaks and the number of steps.
    DriftRecord a{"01-a", {{0.01, 0.02}, {0, 0}}, {30, 0}, 5};
    DriftRecord b{"02-b", {{0.03, 0.02}, {0, 0}}, {50, 0}, 5};
    const DriftProfile p = summarise(layout, {a, b});
    EXPECT_DOUBLE_EQ(p.mean[0][0], 0.02);
    // Sample standard deviation of 0.01 and 0.03: 0.01 * sqrt(2).
    EXPECT_DOUBLE_EQ(p.meanPlusSd[0][0], 0.02 + 0.01 * std::sqrt(2.0));
    // Both records agree on 0.02 for the second storey, so the spread is 0 and the upper curve
    // falls on the mean.
    EXPECT_DOUBLE_EQ(p.meanPlusSd[0][1], 0.02);
    EXPECT_DOUBLE_EQ(p.meanRoof[0], 40);
    // Drifts are written in percent and roof movements in the model's own length: 0.01 becomes 1,
    // but 30 stays 30. The roof row has no level or height, so those two fields stay empty to keep
    // the columns in line.
    EXPECT_EQ(driftCsv(p, 1),
              "storey,level,height,01-a,02-b,mean,mean+1sd\n"
              "1,3,3,1,3,2,3.41421356\n"
              "2,6,3,2,2,2,2\n"
              "roof displacement X,,,30,50,40,54.142135623731\n");
}

TEST(Drift, WhatCannotBeMeasured) {
    struct Case {
        // The second model holds its nodes in some directions only, as a plane frame does, and a
        // node must be held in X, Y and Z to be a support. The third has a support but a single
        // level.
        const char* s2k;
        const char* message;
    } cases[] = {
        {"JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3\n",
         "the model has no supports (nodes held in X, Y and Z), so it has no base to measure "
         "storey drifts from"},
        {"JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3\n\nRESTRAINT\n  ADD=1  DOF=U2,R1,R3\n  ADD=2 "
         "DOF=U2,R1,R3\n",
         "the model has no supports (nodes held in X, Y and Z), so it has no base to measure "
         "storey drifts from"},
        {"JOINT\n  1  X=0  Y=0  Z=0\n  2  X=1  Y=0  Z=0\n\nRESTRAINT\n  ADD=1  DOF=U1,U2,U3\n",
         "the model has no node above its base at Z = 0, so it has no storeys"},
    };
    for (const Case& c : cases) {
        try {
            findStoreys(importText(c.s2k));
            ADD_FAILURE() << c.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    TempDir dir;
    const Model model = importText(FRAME);
    const StoreyLayout layout = findStoreys(model);
    Settings settings;
    // The default settings are not those of a dynamic analysis, so the call is refused for its
    // analysis type before the missing node file can matter.
    EXPECT_THROW(readDriftRecord(model, settings, layout, dir.path().string(), "x"), CommandError);
    settings.ANA_TYPE = TIME_HISTORY;
    // A step holds the values of the file's nodes, no fewer and no more (a bigger model's).
    auto zeros = [](int n) {
        std::string text;
        for (int k = 0; k < n; ++k)
            text += " 0";
        return text;
    };
    const struct {
        std::string steps;
        int line;
        const char* message;
    } bad[] = {
        {"0.01 0 0 0 0 0 0 0.003 0.001 0 0.005\n", 1,
         "the step has 11 values; nodes 1 to 7 need 22"},
        {std::string(STEPS) + "0.04" + zeros(24) + "\n", 4,
         "the step has 25 values; nodes 1 to 7 need 22"},
    };
    for (const auto& c : bad) {
        dir.write("node0.out", c.steps);
        try {
            readDriftRecord(model, settings, layout, dir.path().string(), "x");
            ADD_FAILURE() << c.message;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.file(), dir.file("node0.out"));
        }
    }
}

TEST(Drift, ASuiteLeavesOutRecordsWithoutACleanRun) {
    TempDir dir;
    const Model model = importText(FRAME);
    Suite suite;
    suite.settings.ANA_TYPE = TIME_HISTORY;
    suite.entries = {{{"a.AT2", 1, 1}, "01-a"}, {{"b.AT2", 1, 1}, "02-b"}, {{"c.AT2", 1, 1}, "03-c"}};
    // The manifest sets the analysis type, and it has to: loadDriftProfile is called below with
    // default settings, which readDriftRecord refuses. Each record line starts with the folder and
    // ends with the file.
    std::string manifest = "Kavrin suite 1\nsetting ANA_TYPE=5\n";
    for (const SuiteEntry& e : suite.entries)
        manifest += "record " + e.folder + " 1 1 " + e.record.file + "\n";
    dir.write("suite.txt", manifest);
    for (const char* folder : {"01-a", "02-b", "03-c"})
        std::filesystem::create_directory(dir.path() / folder);
    dir.write("01-a/node0.out", STEPS);
    dir.write("01-a/opensees.log", "analysis\n");
    dir.write("01-a/exit-status.txt", "0\n");
    // The exit status is 0 here as well, so the log alone marks the run as failed. The third
    // folder stays empty, which means it has not been run.
    dir.write("02-b/opensees.log", "WARNING - the analysis failed to converge\n");
    dir.write("02-b/exit-status.txt", "0\n");

    const DriftProfile p = loadDriftProfile(model, Settings{}, dir.path().string());
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0].name, "01-a");
    EXPECT_EQ(p.notes, (std::vector<std::string>{
                           "02-b: failed: WARNING - the analysis failed to converge",
                           "03-c: not run yet"}));
    // With a single usable record the mean is that record's own peak, the same 0.012 / 3.9998 as
    // in the test worked by hand.
    EXPECT_NEAR(p.mean[0][1], 0.012 / 3.9998, 1e-15);
}

TEST(Drift, ARecordCountsOnlyInTheDirectionItShakes) {
    StoreyLayout layout;
    layout.storeys = {{3, 3, {3}, false}};
    // The last value is the direction of shaking, 1 for X and 2 for Y. Each record also has small
    // movements across its direction, which must not enter the other direction's mean: with 0.0002
    // included, the X mean would be 0.0134 instead of 0.02.
    DriftRecord x{"01-x", {{0.01}, {0.0001}}, {30, 1}, 5, 1};
    DriftRecord y{"02-y", {{0.0002}, {0.03}}, {2, 90}, 5, 2};
    DriftRecord x2{"03-x", {{0.03}, {0.0003}}, {50, 3}, 5, 1};
    const DriftProfile p = summarise(layout, {x, y, x2});
    EXPECT_DOUBLE_EQ(p.mean[0][0], 0.02);
    EXPECT_DOUBLE_EQ(p.mean[1][0], 0.03);
    EXPECT_DOUBLE_EQ(p.meanRoof[0], 40);
    EXPECT_EQ(driftCsv(p, 1),
              "storey,level,height,01-x,03-x,mean,mean+1sd\n"
              "1,3,3,1,3,2,3.41421356\n"
              "roof displacement X,,,30,50,40,54.142135623731\n");
    // One record has no spread, so mean+1sd repeats the mean instead of dividing by zero. The
    // columns list only the records that shake in the chosen direction.
    EXPECT_EQ(driftCsv(p, 2),
              "storey,level,height,02-y,mean,mean+1sd\n"
              "1,3,3,3,3,3\n"
              "roof displacement Y,,,90,90,90\n");
    try {
        driftCsv(summarise(layout, {x, x2}), 2);
        ADD_FAILURE();
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "no record shakes the model in Y, so there is no drift profile "
                     "in Y: the records shake it in X");
    }
}

}  // namespace
}  // namespace kavrin::test
