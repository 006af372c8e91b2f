/*
 * Checks how loadCurve turns a results folder into a Curve: the model, the settings of the run and
 * a CurveRequest go in, and labels, series of points, periods and notes come out. Some tests read
 * the tower's recorded folders; others write small node files into a TempDir, so that the expected
 * points can be worked out by hand. A point's step is the line of the node file it came from, with
 * 0 for an added unloaded start. SmallRun and expectError serve the error tests, which compare the
 * message, the line and the file separately.
 */
#include "results/curves.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <functional>

namespace kavrin::test {
namespace {

// The settings the tower's folders were generated with (tests/data/tower/README.md).
Settings pushoverSettings() {
    Settings s;
    s.ANA_TYPE = GRAVITY_PUSHOVER;
    s.ANA_LCASE = 1;  // DEAD
    s.ANA_LVEC = 2;   // PUSH
    s.CTRL_NODE = 142;
    // One pushover step moves the control node by this much, so 100 steps end at 100 × 0.5 = 50,
    // the last x expected of the pushover curve.
    s.CTRL_DISP = 0.5;
    return s;
}

Settings historySettings() {
    // With a plain time history there is no gravity phase to skip, so each line of the node files
    // becomes a point and ANA_NSTEP plays no part.
    Settings s;
    s.ANA_TYPE = TIME_HISTORY;
    return s;
}

CurveRequest requestFor(CurveKind kind, std::vector<int> nodes, int dof = 1) {
    // The direction counts from 1 for X to 3 for Z, and X is the default. The options baseShear
    // and gravityPhase stay as CurveRequest sets them; tests that need one switch it on
    // afterwards.
    CurveRequest r;
    r.kind = kind;
    r.nodes = std::move(nodes);
    r.dof = dof;
    return r;
}

std::string towerFolder(const std::string& folder) {
    // The path comes back without a trailing slash. The load control test adds one by hand to show
    // that loadCurve takes a folder written either way.
    return fixturePath("tower/" + folder);
}

void expectPoint(const CurveSeries& series, size_t k, int step, double x, double y) {
    // The trace puts the series and the point into each failure message, since the checks below
    // all report from the same few lines whichever test called them.
    SCOPED_TRACE(series.name + ", point " + std::to_string(k));
    // Guards the indexing below. A failing ASSERT leaves only this helper, not the test that
    // called it, so the later points of that test are still checked.
    ASSERT_LT(k, series.x.size());
    EXPECT_EQ(series.steps[k], step);
    EXPECT_DOUBLE_EQ(series.x[k], x);
    EXPECT_DOUBLE_EQ(series.y[k], y);
}

TEST(LoadCurve, PushoverOfTheTowerIsItsOwnLoadFactorAgainstTheControlNode) {
    const Model model = towerModel();
    // The node files hold 200 lines here: 1 to 100 are gravity and 101 to 200 the pushover. The
    // request leaves gravityPhase off, so only the second half is drawn, plus its starting point.
    const Curve curve = loadCurve(model, pushoverSettings(), towerFolder("pushover"),
                                  requestFor(CurveKind::LoadDisplacement, {142}));
    EXPECT_EQ(curve.title, "Pushover, case PUSH: node 142, X");
    EXPECT_EQ(curve.xLabel, "Displacement X (mm)");
    EXPECT_EQ(curve.yLabel, "Load factor");
    ASSERT_EQ(curve.series.size(), 1u);
    const CurveSeries& push = curve.series[0];
    EXPECT_EQ(push.name, "Pushover (case PUSH)");
    // From the end of gravity (line 100, the pushover's factor 0), then lines 101 to 200; node
    // 142 moves 0.5 in X per step.
    ASSERT_EQ(push.x.size(), 101u);
    expectPoint(push, 0, 100, 1.73693e-15, 0);
    expectPoint(push, 1, 101, 0.5, 0.421783);
    expectPoint(push, 100, 200, 50, 42.1783);
    EXPECT_TRUE(curve.notes.empty());
}

TEST(LoadCurve, BaseShearIsTheLoadFactorTimesTheStoreyForcesOfThePushoverCase) {
    // The ten storey forces rise evenly, so they add up to 1000 + 2000 + ... + 10000 = 55000, the
    // factor that the base shear values below are scaled by.
    const Model model = towerModel();
    // The PUSH case: storey forces of 1000 to 10000 N in X on the diaphragm masters.
    EXPECT_EQ(lateralLoad(model, 2, 1), 55000);
    // The arguments are the load case, counted from 1, and the direction, 1 for X. A case number
    // beyond the model's list gives 0 rather than an error.
    EXPECT_EQ(lateralLoad(model, 2, 2), 0);
    EXPECT_EQ(lateralLoad(model, 1, 1), 0);  // DEAD: beam loads only
    EXPECT_EQ(lateralLoad(model, 3, 1), 0);  // no such case

    CurveRequest request = requestFor(CurveKind::LoadDisplacement, {142});
    request.baseShear = true;
    const Curve curve = loadCurve(model, pushoverSettings(), towerFolder("pushover"), request);
    EXPECT_EQ(curve.yLabel, "Base shear (N)");
    EXPECT_EQ(curve.title, "Pushover, case PUSH: node 142, X (base shear = load factor × 55000)");
    const CurveSeries& push = curve.series.at(0);
    expectPoint(push, 0, 100, 1.73693e-15, 0);
    // The displacements are the same as in the load factor curve; only y is scaled. Here 0.421783
    // × 55000 = 23198.065 N, and the start stays at 0 because its factor is 0.
    expectPoint(push, 1, 101, 0.5, 0.421783 * 55000);
    expectPoint(push, 100, 200, 50, 42.1783 * 55000);
}

TEST(LoadCurve, GravityPhaseIsASecondSeriesDrawnFirst) {
    const Model model = towerModel();
    CurveRequest request = requestFor(CurveKind::LoadDisplacement, {142});
    // The gravity phase is opt-in. Switching it on adds a series in front and leaves the pushover
    // series as it was, so code that wants the pushover must not take index 0 for granted.
    request.gravityPhase = true;
    const Curve curve = loadCurve(model, pushoverSettings(), towerFolder("pushover"), request);
    ASSERT_EQ(curve.series.size(), 2u);
    const CurveSeries& gravity = curve.series[0];
    EXPECT_EQ(gravity.name, "Gravity (case DEAD)");
    // From the unloaded model.
    ASSERT_EQ(gravity.x.size(), 101u);
    // The unloaded start has no line in the file and carries step 0. With the 100 gravity lines
    // after it the series has 101 points, the last of them step 100.
    expectPoint(gravity, 0, 0, 0, 0);
    expectPoint(gravity, 1, 1, 2.16131e-15, 0.01);
    expectPoint(gravity, 100, 100, 1.73693e-15, 1);
    // Both series hold step 100: it ends gravity at factor 1 and starts the pushover at factor 0.
    // The pushover's second point is therefore the first line after gravity.
    EXPECT_EQ(curve.series[1].steps.at(1), 101);

    // Only Gravity+PushOver has a gravity phase: a displacement-controlled run draws every line.
    Settings single = pushoverSettings();
    // The request still asks for the gravity phase, which has no effect here. The whole file
    // becomes one series: the unloaded start and 200 lines make 201 points.
    single.ANA_TYPE = SINGLE_DISPLACEMENT_CONTROL;
    const Curve all = loadCurve(model, single, towerFolder("pushover"), request);
    ASSERT_EQ(all.series.size(), 1u);
    EXPECT_EQ(all.series[0].name, "Displacement control (case PUSH)");
    EXPECT_EQ(all.series[0].x.size(), 201u);
    expectPoint(all.series[0], 0, 0, 0, 0);
}

TEST(LoadCurve, LoadControlReadsTheSingleFileOfAllNodes) {
    const Model model = towerModel();
    Settings s;
    s.ANA_TYPE = SINGLE_LOAD_CONTROL;
    s.ANA_NSTEP = 10;
    // In this mode the nodes share one results file instead of being spread over several, so node
    // 13 has to be found by its position in a single long line.
    s.REC_FILE_MODE = 1;
    const Curve curve = loadCurve(model, s, towerFolder("gravity-single-file") + "/",
                                  requestFor(CurveKind::LoadDisplacement, {13}, 3));
    EXPECT_EQ(curve.title, "Load control, case DEAD: node 13, Z");
    EXPECT_EQ(curve.xLabel, "Displacement Z (mm)");
    const CurveSeries& series = curve.series.at(0);
    // Ten load steps and the unloaded start make 11 points. The factor reaches 1 on the last step,
    // when the full DEAD load is on.
    ASSERT_EQ(series.x.size(), 11u);
    expectPoint(series, 0, 0, 0, 0);
    expectPoint(series, 10, 10, -0.461265, 1);
}

TEST(LoadCurve, ResponseHistoryOfNodesInTwoFiles) {
    const Model model = towerModel();
    // The nodes are asked for out of numerical order on purpose: the series must follow the
    // request, although node 50 lies in an earlier file than node 142.
    const Curve curve = loadCurve(model, historySettings(), towerFolder("time-history"),
                                  requestFor(CurveKind::ResponseHistory, {142, 50}));
    EXPECT_EQ(curve.title, "Response history, displacement X");
    EXPECT_EQ(curve.xLabel, "Time (s)");
    EXPECT_EQ(curve.yLabel, "Displacement X (mm)");
    ASSERT_EQ(curve.series.size(), 2u);
    EXPECT_EQ(curve.series[0].name, "Node 142");
    EXPECT_EQ(curve.series[1].name, "Node 50");
    for (const CurveSeries& series : curve.series) {
        // Unlike a static curve, a history gets no added start at zero: 1000 lines give 1000
        // points, from 0.02 s to 1000 × 0.02 = 20 s. A missing point would make front() or back()
        // meaningless, hence the ASSERT.
        ASSERT_EQ(series.x.size(), 1000u);
        EXPECT_DOUBLE_EQ(series.x.front(), 0.02);
        EXPECT_DOUBLE_EQ(series.x.back(), 20);
    }
    expectPoint(curve.series[0], 0, 1, 0.02, -0.00559139);
    expectPoint(curve.series[0], 999, 1000, 20, 0.13409);
}

TEST(LoadCurve, GravityStepsBeforeATimeHistoryAreLeftOut) {
    TempDir dir;
    std::string text;
    // The first two values are load factors of the gravity steps, and the time starts again at
    // 0.02 after them. The two phases can only be told apart by counting ANA_NSTEP lines, not by
    // looking at the time.
    for (double t : {0.5, 1.0, 0.02, 0.04, 0.06})
        text += nodeLine(t, 1, 3, t) + "\n";
    dir.write("node0.out", text);
    Settings s;
    s.ANA_TYPE = GRAVITY_TIME_HISTORY;
    s.ANA_NSTEP = 2;
    const Curve curve = loadCurve(modelOfNodes(3), s, dir.path().string(),
                                  requestFor(CurveKind::ResponseHistory, {2}, 2));
    const CurveSeries& series = curve.series.at(0);
    ASSERT_EQ(series.x.size(), 3u);
    // Steps keep their line numbers in the file, so the first drawn point is step 3, not 1. In Y
    // node 2 moves 20 times the time: 20 × 0.02 = 0.4.
    expectPoint(series, 0, 3, 0.02, 20 * 0.02);
    expectPoint(series, 2, 5, 0.06, 20 * 0.06);
    EXPECT_EQ(curve.notes, std::vector<std::string>{
                               "the 2 gravity steps before the time history are not drawn"});
}

TEST(LoadCurve, ModalPeriodsOfTheTowerAndTheirBars) {
    // Modal periods need neither nodes nor a modal analysis type: the settings passed here are
    // those of a pushover, and the folder's eigenvalues are still read.
    const Curve curve = loadCurve(towerModel(), pushoverSettings(), towerFolder("modal"),
                                  requestFor(CurveKind::ModalPeriods, {}));
    ASSERT_EQ(curve.periods.size(), 3u);
    const double lambdas[] = {132.37277219720457, 205.10467724772818, 1235.5191831847944};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ModalPeriod& p = curve.periods[size_t(k)];
        EXPECT_EQ(p.mode, k + 1);
        EXPECT_DOUBLE_EQ(p.lambda, lambdas[k]);
        // An eigenvalue is the square of the circular frequency. For the first mode the root of
        // 132.37 is about 11.505 rad/s, so T = 2π / 11.505, about 0.546 s.
        EXPECT_DOUBLE_EQ(p.omega, std::sqrt(lambdas[k]));
        EXPECT_DOUBLE_EQ(p.T, 2 * M_PI / std::sqrt(lambdas[k]));
        EXPECT_DOUBLE_EQ(p.f, std::sqrt(lambdas[k]) / (2 * M_PI));
        EXPECT_DOUBLE_EQ(curve.series.at(0).y[size_t(k)], p.T);
    }
    EXPECT_NEAR(curve.periods[0].T, 0.5461, 5e-5);
    EXPECT_NEAR(curve.periods[2].T, 0.1788, 5e-5);
    EXPECT_EQ(curve.yLabel, "Period T (s)");
}

TEST(LoadCurve, ManyModesAreChartedInPartAndListedInFull) {
    // 100,000 modes: the chart takes the first ones and says so; the CSV data holds them all.
    TempDir dir;
    // Mode m gets the eigenvalue m, so each row can be worked out from its number alone: the last
    // one has omega = √100000 = 316.2278.
    std::string eigenvalues;
    for (int m = 1; m <= 100000; ++m)
        eigenvalues += " " + std::to_string(m);
    dir.write("Periods.txt", eigenvalues + "\n");
    const Curve curve = loadCurve(towerModel(), pushoverSettings(), dir.path().string(),
                                  requestFor(CurveKind::ModalPeriods, {}));
    EXPECT_EQ(curve.periods.size(), 100000u);
    ASSERT_EQ(curve.series.size(), 1u);
    // The limit applies to the bars only. The list of periods keeps its full length, and the CSV
    // is written from that list, not from the shortened series.
    EXPECT_EQ(curve.series[0].x.size(), kMostChartedModes);
    EXPECT_EQ(curve.series[0].x.back(), double(kMostChartedModes));
    EXPECT_EQ(curve.notes, std::vector<std::string>{"the first 100 of the 100000 modes are shown; "
                                                    "the CSV data holds them all"});
    const std::string csv = curveCsv(curve);
    // One header line and one row per mode, each ended by a line break, make 100001. A missing
    // break at the end of the file would show up here.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 100001);
    EXPECT_TRUE(
        csv.ends_with("\n100000,100000,"
                      "316.227766016838,0.0198691765315922,50.329212104487\n"))
        << csv.substr(csv.size() - 80);
}

TEST(LoadCurve, KindOfEachAnalysisType) {
    // Indexed by analysis type less one, since the types count from 1: three static ones, then
    // modal at 4, then three dynamic ones.
    const CurveKind kinds[] = {CurveKind::LoadDisplacement, CurveKind::LoadDisplacement,
                               CurveKind::LoadDisplacement, CurveKind::ModalPeriods,
                               CurveKind::ResponseHistory,  CurveKind::ResponseHistory,
                               CurveKind::ResponseHistory};
    for (int type = 1; type <= 7; ++type)
        EXPECT_EQ(curveKindOf(type), kinds[type - 1]) << type;
}

TEST(CurveCsv, OneHeaderLineAndPointDecimalsWhateverTheLocale) {
    Curve load;
    load.xLabel = "Displacement X (mm)";
    load.yLabel = "Load factor";
    // The fields are the name, the steps, x and y. The second name holds a comma and quotes, so it
    // only survives as one CSV field if it is quoted and its inner quotes are doubled.
    load.series = {{"Gravity (case DEAD)", {1, 2}, {0, 1e-16}, {0.5, 1}},
                   {"Pushover, \"case\" PUSH", {3}, {0.25}, {2.5}}};
    Curve history;
    history.kind = CurveKind::ResponseHistory;
    history.xLabel = "Time (s)";
    history.yLabel = "Displacement X (mm)";
    // Both nodes share the same times, because a history is written as one time column with a
    // column per node. A static curve gets a row per point with its phase instead.
    history.series = {{"Node 142", {1, 2}, {0.02, 0.04}, {-1.5, 2}},
                      {"Node 7", {1, 2}, {0.02, 0.04}, {3, 4}}};
    Curve periods;
    periods.kind = CurveKind::ModalPeriods;
    // Chosen for round results: 4π² gives omega = 2π and so T = 1 and f = 1, while 100 gives omega
    // = 10 and T = 0.628...
    periods.periods = {modalPeriod(1, 4 * M_PI * M_PI), modalPeriod(2, 100)};

    // A locale that writes decimal commas must not reach the files.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The texts are made first and compared only after the locale is put back, so the other tests
    // and the failure output do not run under the changed one. The old name was copied into a
    // string because a later setlocale call may overwrite the text it returned.
    const std::string texts[] = {curveCsv(load), curveCsv(history), curveCsv(periods)};
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(texts[0],
              "step,phase,Displacement X (mm),Load factor\n"
              "1,Gravity (case DEAD),0,0.5\n"
              "2,Gravity (case DEAD),1E-16,1\n"
              "3,\"Pushover, \"\"case\"\" PUSH\",0.25,2.5\n");
    EXPECT_EQ(texts[1],
              "Time (s),Node 142 Displacement X (mm),Node 7 Displacement X (mm)\n"
              "0.02,-1.5,3\n"
              "0.04,2,4\n");
    EXPECT_EQ(texts[2],
              "mode,lambda,omega,T,f\n"
              "1,39.4784176043574,6.28318530717959,1,1\n"
              "2,100,10,0.628318530717959,1.59154943091895\n");
}

// --- errors ----------------------------------------------------------------------------------

// The pushover folder of a small run: node0.out holds nodes 1 to 3, two gravity steps and
// three pushover steps; node 2 moves (2, 20, 200) times the time.
struct SmallRun {
    TempDir dir;
    Model model = modelOfNodes(3);
    Settings settings = pushoverSettings();

    SmallRun() {
        // Replaces what fits only the tower: a gravity phase of two lines, and a control node that
        // exists among three nodes.
        settings.ANA_NSTEP = 2;
        settings.CTRL_NODE = 2;
        write({nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), nodeLine(0.1, 1, 3, 0.1),
               nodeLine(0.2, 1, 3, 0.2), nodeLine(0.3, 1, 3, 0.3)});
    }
    // Writing under a name already used replaces that file, which is how the error tests swap out
    // the lines of the constructor. The returned path is the one an InputError must name.
    std::string write(const std::vector<std::string>& lines,
                      const std::string& name = "node0.out") {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return dir.write(name, text);
    }
    // The model and the settings are read at the time of the call, so a test may change either
    // member after construction.
    Curve load(const CurveRequest& request) const {
        return loadCurve(model, settings, dir.path().string(), request);
    }
};

TEST(LoadCurve, SmallRunDrawsThePushoverLines) {
    SmallRun run;
    const Curve curve = run.load(requestFor(CurveKind::LoadDisplacement, {2}, 2));
    const CurveSeries& series = curve.series.at(0);
    // From where gravity left node 2 (line 2), at a pushover factor of 0.
    ASSERT_EQ(series.x.size(), 4u);
    expectPoint(series, 0, 2, 20, 0);
    expectPoint(series, 1, 3, 2, 0.1);
    expectPoint(series, 3, 5, 6, 0.3);
    EXPECT_EQ(curve.xLabel, "Displacement Y");  // the model names no length unit
}

TEST(LoadCurve, BaseShearNotesTheDistributedLoadsItLeavesOut) {
    SmallRun run;
    // Cases count from 1 and entry 0 is a placeholder, so ANA_LVEC = 2 picks PUSH.
    run.model.LOADCASES = {"", "DEAD", "PUSH"};
    run.model.LOADS.rebuild(3);
    // The second value tells the kinds of load apart: 1 is a load on a node, 2 one along a frame.
    // Case names are compared with their capitals, so the 99 under "push" stays out and the sum is
    // 250, not 349.
    run.model.LOADS[1] = {3, 1, "PUSH", 0, 0, 0, 250, 0, 0, 0, 0};  // 250 in Y at node 3
    run.model.LOADS[2] = {1, 2, "PUSH", 0, 1, 7, 0, 0, 0, 0, 0};    // along a frame
    run.model.LOADS[3] = {2, 1, "push", 0, 0, 0, 99, 0, 0, 0, 0};   // another case
    CurveRequest request = requestFor(CurveKind::LoadDisplacement, {2}, 2);
    request.baseShear = true;
    const Curve curve = run.load(request);
    EXPECT_EQ(curve.title, "Pushover, case PUSH: node 2, Y (base shear = load factor × 250)");
    expectPoint(curve.series.at(0), 3, 5, 6, 0.3 * 250);
    EXPECT_EQ(curve.yLabel, "Base shear (N)");  // the model names no force unit: N
    EXPECT_EQ(curve.notes, std::vector<std::string>{"the base shear counts the nodal loads of case "
                                                    "PUSH only: its 1 distributed frame load is "
                                                    "left out"});
}

template <class Error>
void expectError(const std::function<void()>& run, const std::string& message, int line = 0,
                 const std::string& file = {}) {
    try {
        run();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // Only InputError is asked for its line and file. The branch must be chosen at compile
        // time, since the other error types need not have these members for the template to
        // compile.
        if constexpr (std::is_same_v<Error, InputError>) {
            EXPECT_EQ(error.message(), message);
            EXPECT_EQ(error.line(), line);
            EXPECT_EQ(error.file(), file);
        } else {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(LoadCurve, RequestsThatDoNotFitTheModelOrTheAnalysis) {
    SmallRun run;
    auto load = [&run](CurveKind kind, std::vector<int> nodes, int dof = 1, int type = 3) {
        // Nothing runs yet: the call is wrapped so that expectError can make it inside its try
        // block. The arguments are copied because they are gone by then, while the run is shared,
        // so each call sets the analysis type afresh.
        return [&run, kind, nodes, dof, type] {
            Settings& s = run.settings;
            s.ANA_TYPE = type;
            run.load(requestFor(kind, nodes, dof));
        };
    };
    const auto L = CurveKind::LoadDisplacement, H = CurveKind::ResponseHistory;
    struct Case {
        std::function<void()> run;
        std::string message;
    } cases[] = {
        {load(L, {4}), "node 4 is not in the model, whose nodes are 1 to 3"},
        {load(H, {1, 0}, 1, 5), "node 0 is not in the model, whose nodes are 1 to 3"},
        {load(L, {}), "no node was chosen"},
        {load(L, {2}, 4),
         "the node files hold displacements in X, Y and Z (directions 1 to 3), not in direction 4"},
        {load(L, {1, 2}), "a load-displacement curve is drawn for one node, not 2"},
        {load(L, {2}, 1, 5),
         "a load-displacement curve needs a static analysis (Single Load Control, Single "
         "Displacement Control or Gravity+PushOver); the analysis type is \"Time History "
         "Analysis\""},
        {load(H, {2}, 1, 4),
         "a response history needs a dynamic analysis (Time History Analysis, D+L+Time Hist "
         "Analysis or MultipleSupport Excitation); the analysis type is \"Modal Analysis\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectError<CommandError>(c.run, c.message);
    }

    // The tower's DEAD case has no lateral nodal loads; PUSH has none in Y.
    const Model tower = towerModel();
    for (auto [lvec, dof, message] :
         {std::tuple{1, 1,
                     "case DEAD has no nodal loads in X, so its base shear would be 0 "
                     "throughout"},
          std::tuple{2, 2,
                     "case PUSH has no nodal loads in Y, so its base shear would be 0 "
                     "throughout"}}) {
        Settings s = pushoverSettings();
        // The pushover case supplies the lateral forces, so swapping it for DEAD takes them away.
        // The folder is a good one in both rounds, which leaves the zero base shear as the only
        // reason to refuse.
        s.ANA_LVEC = lvec;
        CurveRequest request = requestFor(L, {142}, dof);
        request.baseShear = true;
        expectError<CommandError>([&] { loadCurve(tower, s, towerFolder("pushover"), request); },
                                  message);
    }
}

TEST(LoadCurve, FilesThatAreMissingShortOrBrokenNameTheFileAndTheLine) {
    const auto L = CurveKind::LoadDisplacement;
    struct Case {
        // A line needs the time and three values for each of the three nodes, 1 + 3 × 3 = 10. One
        // node gives 4, four nodes give 13, and a blank line counts as a step with 0.
        std::vector<std::string> lines;
        int line;
        std::string message;
    } cases[] = {
        {{}, 0, "the file holds no steps"},
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3)},
         0,
         "the file has 2 steps, no more than the 2 gravity steps (ANA_NSTEP): the pushover "
         "recorded none"},
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), nodeLine(0.1, 1, 3), nodeLine(0.2, 1, 1)},
         4,
         "the step has 4 values; nodes 1 to 3 need 10"},
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), nodeLine(0.1, 1, 3), ""},
         4,
         "the step has 0 values; nodes 1 to 3 need 10"},
        // A step holds its file's nodes and nothing more.
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), nodeLine(0.1, 1, 4)},
         3,
         "the step has 13 values; nodes 1 to 3 need 10"},
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), withField(nodeLine(0.1, 1, 3), 6, "abc")},
         3,
         "'abc' is not a valid floating point value"},
        {{nodeLine(0.5, 1, 3), nodeLine(1, 1, 3), withField(nodeLine(0.1, 1, 3), 1, "1.2.3")},
         3,
         "'1.2.3' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SmallRun run;
        const std::string file = run.write(c.lines);
        expectError<InputError>([&] { run.load(requestFor(L, {2}, 2)); }, c.message, c.line, file);
    }

    // A gravity step that is broken is read only when the gravity phase is drawn.
    SmallRun gravity;
    const std::string file = gravity.write(
        {withField(nodeLine(0.5, 1, 3), 6, "x"), nodeLine(1, 1, 3), nodeLine(0.1, 1, 3)});
    CurveRequest request = requestFor(L, {2}, 2);
    EXPECT_NO_THROW(gravity.load(request));
    request.gravityPhase = true;
    expectError<InputError>([&] { gravity.load(request); },
                            "'x' is not a valid floating point value", 1, file);

    // No files at all.
    SmallRun empty;
    // The constructor has already written the file, so it has to be removed. A missing file is a
    // FileError with a path, not an InputError with a line.
    std::filesystem::remove(empty.dir.file("node0.out"));
    try {
        empty.load(requestFor(L, {2}, 2));
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), empty.dir.file("node0.out"));
    }
}

TEST(LoadCurve, HistoryFilesOfOneRunMustEndAtTheSameStep) {
    TempDir dir;
    // One node more than the first file holds: node0.out takes nodes 1 to 100, and node 101 goes
    // to node1.out.
    Model model = modelOfNodes(101);
    dir.write("node0.out", nodeLine(0.02, 1, 100) + "\n" + nodeLine(0.04, 1, 100) + "\n");
    const std::string node1 = dir.write("node1.out", nodeLine(0.02, 101, 101) + "\n");
    expectError<InputError>(
        [&] {
            // Both nodes must be requested, as that is what brings the two files together. The
            // error names the later file and compares it with the first; its line is 0 because no
            // single line is wrong.
            loadCurve(model, historySettings(), dir.path().string(),
                      requestFor(CurveKind::ResponseHistory, {1, 101}));
        },
        "the file has 1 step, node0.out has 2: the files of one run end at the same step", 0,
        node1);
}

}  // namespace
}  // namespace kavrin::test
