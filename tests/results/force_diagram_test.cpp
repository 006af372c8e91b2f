/*
 * Checks the diagrams of internal forces drawn along frames and their CSV. End forces built by
 * forcesOf go into makeForceDiagram, which picks the frames and the component, turns end forces
 * into internal ones, chooses a side to draw on and scales the largest value to a given reach.
 * spanLoadsAt supplies the distributed loads acting at the chosen step, which make the moment
 * curves bulge between the ends. The two-frame model has one horizontal and one vertical member,
 * so that mistakes in the local axes show up in at least one of them.
 */
#include "results/force_diagram.h"

#include "model/errors.h"
#include "model/local_axes.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin::test {
namespace {

// A beam from (0, 0, 0) to (6, 0, 0) (frame 1, section "BEAM") and a column from (0, 0, 0) to
// (0, 0, 3) (frame 2, section "COL"), with their orientation vectors as the importer gives them.
Model beamAndColumn() {
    Model model;
    // Tables count from 1. Node 1 is never set, so it stays at the origin, where both frames
    // begin.
    model.NODES.rebuild(3);
    model.NODES[2].X = 6;
    model.NODES[3].Z = 3;
    model.SECTIONS.rebuild(2);
    model.SECTIONS[1].TY = ELASTIC_BEAM_COLUMN, model.SECTIONS[1].NAME = "BEAM";
    model.SECTIONS[2].TY = NONLINEAR_BEAM_COLUMN, model.SECTIONS[2].NAME = "COL";
    model.FRAMES.rebuild(2);
    for (int f = 1; f <= 2; ++f) {
        TFRAME& frame = model.FRAMES[f];
        // Frame f uses section f and runs from node 1 to node f + 1: the beam ends at node 2, the
        // column at node 3.
        frame.SECNUM = f, frame.I = 1, frame.J = f + 1;
        const TNODE &i = model.NODES[frame.I], &j = model.NODES[frame.J];
        // Fills in the orientation vector, from which the local axes follow. It needs the end
        // coordinates, so the nodes must be placed before this loop.
        CAL_TRANSF(i.X, i.Y, i.Z, j.X, j.Y, j.Z, 0, frame.TX, frame.TY, frame.TZ);
    }
    model.LOADCASES = {"", "DEAD", "PUSH"};
    return model;
}

// End forces 1..12 on every frame, FACTOR times frame number.
ElementForces forcesOf(const Model& model, std::vector<double> times, int step) {
    ElementForces forces;
    forces.times = std::move(times);
    forces.step = step;
    // Entry 0 stays unused so that the index is the frame number; a model of two frames gets three
    // entries.
    forces.frames.resize(size_t(model.NFRAME()) + 1);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        forces.frames[size_t(f)].layout = EndForceLayout::BeamColumn;
        for (int k = 0; k < 12; ++k)
            forces.frames[size_t(f)].values[size_t(k)] = f * (k + 1);
    }
    return forces;
}

TLOAD spanLoad(const char* loadCase, int frame, int dir, double value) {
    TLOAD load;
    // Type 2 is a load along a frame. In the tests below direction 2 feeds Wz with its sign kept,
    // while direction 3 feeds Wy with its sign turned: 5 becomes -5.
    load.TY = 2;
    load.LCASE = loadCase;
    load.NUM = frame;
    load.DIR = dir;
    load.F1 = value;
    return load;
}

void expectVector(const std::array<double, 3>& actual, std::array<double, 3> expected) {
    // The axes are computed, so a component meant to be 0 can come out as a tiny number; an
    // absolute tolerance allows for that where a relative one would not.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[size_t(k)], expected[size_t(k)], 1e-12) << "component " << k;
}

TEST(ForceComponents, KeepOpenSeesNamesWithTheModelAxesBeside) {
    EXPECT_EQ(findForceComponent("N"), FORCE_N);
    EXPECT_EQ(findForceComponent("My"), FORCE_MY);
    EXPECT_EQ(findForceComponent("Mz"), FORCE_MZ);
    // Names must match in upper and lower case, and an unknown one gives an empty result instead
    // of a default component, so a typing error cannot select the wrong diagram.
    EXPECT_FALSE(findForceComponent("my"));
    EXPECT_FALSE(findForceComponent("M3"));
    EXPECT_STREQ(forceComponentTable()[FORCE_VY].caption, "Vy (shear along -3)");
    EXPECT_STREQ(forceComponentTable()[FORCE_MZ].caption, "Mz (moment about 2)");
}

TEST(spanLoadsAt, FollowsThePatternsOfTheAnalysis) {
    Model model = beamAndColumn();
    model.LOADS.rebuild(3);
    model.LOADS[1] = spanLoad("DEAD", 1, 2, -30);  // eleLoad ... -beamUniform 0 -30 0
    model.LOADS[2] = spanLoad("PUSH", 1, 3, 5);    // eleLoad ... -beamUniform -5 0 0
    model.LOADS[3] = spanLoad("DEAD", 2, 2, -7);   // on a column with a fibre section
    // Times of 4 steps: 2 gravity steps (0.5, 1), then a second phase (2, 4).
    const std::vector<double> times = {0.5, 1, 2, 4};
    struct Case {
        // Steps count from 1 into the times. The time of a static step is its load factor, so DEAD
        // at step 1 gives -30 × 0.5 = -15, and PUSH at step 4 gives -5 × 4 = -20.
        int type, step;
        double wy, wz;
    } cases[] = {
        {SINGLE_LOAD_CONTROL, 1, 0, -15},          // DEAD at 0.5
        {SINGLE_DISPLACEMENT_CONTROL, 4, -20, 0},  // PUSH at 4
        {GRAVITY_PUSHOVER, 2, 0, -30},             // gravity at 1
        {GRAVITY_PUSHOVER, 4, -20, -30},           // DEAD held at 1, PUSH at 4
        {MODAL_ANALYSIS, 4, 0, 0},
        {TIME_HISTORY, 4, 0, 0},
        {GRAVITY_TIME_HISTORY, 3, 0, -30},  // DEAD held at 1
        {MULTIPLE_SUPPORT, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Settings settings;
        settings.ANA_TYPE = c.type;
        settings.ANA_LCASE = 1;
        settings.ANA_LVEC = 2;
        // Divides the four steps into two of gravity and two of the second phase. Once gravity is
        // over, its loads stay at the factor 1 reached at its end, while the time goes on for the
        // other pattern.
        settings.ANA_NSTEP = 2;
        const auto loads = spanLoadsAt(model, settings, forcesOf(model, times, c.step));
        ASSERT_EQ(loads.size(), 3u);
        EXPECT_DOUBLE_EQ(loads[1].Wy, c.wy);
        EXPECT_DOUBLE_EQ(loads[1].Wz, c.wz);
        EXPECT_EQ(loads[1].Wx, 0);
        // The column carries a DEAD load only, so it has one exactly when the beam has a Wz. Its
        // factor is 0.5 in the load control case and 1 in the others where DEAD acts.
        EXPECT_EQ(loads[2].Wz, c.wz == 0 ? 0 : -7 * (c.type == SINGLE_LOAD_CONTROL ? 0.5 : 1));
    }
}

TEST(makeForceDiagram, DrawsInternalForcesTowardTheComponentsAxis) {
    const Model model = beamAndColumn();
    const ElementForces forces = forcesOf(model, {1}, 1);
    // The beam's local axes: x = X, z = Z (its orientation vector), y = Y. The column's: x = Z,
    // z = X, y = -Y.
    struct Case {
        int component;
        // Most components are drawn toward local z. Vy goes toward y and Mz toward -y, and since
        // the column's y is -Y, its Mz points to +Y.
        std::array<double, 3> beam, column;
    } cases[] = {
        {FORCE_N, {0, 0, 1}, {1, 0, 0}},  {FORCE_VY, {0, 1, 0}, {0, -1, 0}},
        {FORCE_VZ, {0, 0, 1}, {1, 0, 0}}, {FORCE_T, {0, 0, 1}, {1, 0, 0}},
        {FORCE_MY, {0, 0, 1}, {1, 0, 0}}, {FORCE_MZ, {0, -1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        ForceChoices choices;
        choices.component = c.component;
        // The last argument is the reach, the drawn length of the largest value. For My the
        // column's end J has 2 × 11 = 22, so one unit is drawn 10 / 22 long.
        const ForceDiagram diagram = makeForceDiagram(model, Settings{}, forces, choices, 10);
        ASSERT_EQ(diagram.members.size(), 2u);
        const MemberDiagram& beam = diagram.members[0];
        EXPECT_EQ(beam.frame, 1);
        EXPECT_EQ(beam.atI, -(c.component + 1));
        EXPECT_EQ(beam.atJ, c.component + 7);
        // No loads are defined in this model, so the diagrams are straight lines between the ends.
        EXPECT_EQ(beam.bulge, 0);
        expectVector(beam.toward, c.beam);
        expectVector(diagram.members[1].toward, c.column);
        // The largest value, at the column's end J, spans the reach.
        EXPECT_DOUBLE_EQ(diagram.lengthPerUnit, 10.0 / (2 * (c.component + 7)));
    }
}

TEST(makeForceDiagram, LabelsReadInAUnitTheEngineerReads) {
    // N·mm values such as -184600000 as kN·m; imperial models in their own units.
    struct Case {
        const char *force, *length;
        int component;
        // A moment converts both of its units: N to kN is 1e-3 and cm to m is 1e-2, which makes
        // 1e-5. A force ignores the length unit, so kN stays at 1 beside mm. Empty units are read
        // as N and mm.
        double factor;
        const char* unit;
    } cases[] = {
        {"N", "mm", FORCE_MY, 1e-6, "kN·m"},  {"", "", FORCE_MZ, 1e-6, "kN·m"},
        {"N", "mm", FORCE_N, 1e-3, "kN"},     {"KN", "m", FORCE_T, 1, "kN·m"},
        {"kN", "mm", FORCE_VY, 1, "kN"},      {"N", "cm", FORCE_MY, 1e-5, "kN·m"},
        {"Kip", "in", FORCE_MY, 1, "Kip·in"}, {"Lb", "ft", FORCE_VZ, 1, "Lb"},
        {"ton", "mm", FORCE_MY, 1, "ton·mm"},  // a force unit not known here
    };
    Model model = beamAndColumn();
    const ElementForces forces = forcesOf(model, {1}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.force) + " " + c.length + " " + std::to_string(c.component));
        model.forceUnit = c.force;
        model.lengthUnit = c.length;
        // The unit is checked twice, from the function itself and on the finished diagram, because
        // the labels take it from the diagram.
        const LabelUnit unit = forceLabelUnit(model, c.component);
        EXPECT_DOUBLE_EQ(unit.factor, c.factor);
        EXPECT_EQ(unit.name, c.unit);
        ForceChoices choices;
        choices.component = c.component;
        const ForceDiagram diagram = makeForceDiagram(model, Settings{}, forces, choices, 10);
        EXPECT_DOUBLE_EQ(diagram.labelFactor, c.factor);
        EXPECT_EQ(diagram.labelUnit, c.unit);
    }
}

TEST(makeForceDiagram, MomentsBulgeUnderTheSpanLoad) {
    Model model = beamAndColumn();
    model.LOADS.rebuild(2);
    model.LOADS[1] = spanLoad("DEAD", 1, 2, -30);  // Wz = -30
    model.LOADS[2] = spanLoad("DEAD", 1, 3, 10);   // Wy = -10
    Settings settings;                             // Single Load Control of case 1
    // The single step has the time 0.5, which halves the loads. The end forces play no part in the
    // bulge.
    const ElementForces forces = forcesOf(model, {0.5}, 1);
    ForceChoices choices;
    // The square of the beam's length of 6. The bulge at midspan is w L² / 8: for My it is -30 ×
    // 0.5 × 36 / 8 = -67.5, for Mz 22.5, with the sign opposite to that of Wy. Forces get no
    // bulge.
    const double L2 = 36;
    const struct {
        int component;
        double bulge;
    } cases[] = {
        {FORCE_MY, -30 * 0.5 * L2 / 8}, {FORCE_MZ, 10 * 0.5 * L2 / 8}, {FORCE_VZ, 0}, {FORCE_N, 0}};
    for (const auto& c : cases) {
        choices.component = c.component;
        const ForceDiagram diagram = makeForceDiagram(model, settings, forces, choices, 1);
        EXPECT_DOUBLE_EQ(diagram.members[0].bulge, c.bulge) << c.component;
        EXPECT_EQ(diagram.members[1].bulge, 0) << c.component;  // no load on the column
    }
}

TEST(makeForceDiagram, DrawsTheChosenFrames) {
    const Model model = beamAndColumn();
    const ElementForces forces = forcesOf(model, {1}, 1);
    auto framesOf = [&](ForceChoices choices) {
        std::vector<int> frames;
        for (const MemberDiagram& m :
             makeForceDiagram(model, Settings{}, forces, choices, 1).members)
            frames.push_back(m.frame);
        return frames;
    };
    auto choose = [](int frames, int picked, const char* section, int component = FORCE_MY) {
        // Sets all the choices, although each way of choosing frames uses only some of them: the
        // section is ignored when a frame is picked, and the picked frame when a section is named.
        ForceChoices choices;
        choices.frames = frames, choices.picked = picked, choices.section = section;
        choices.component = component;
        return choices;
    };
    EXPECT_EQ(framesOf(choose(FORCE_FRAMES_PICKED, 2, "")), std::vector<int>{2});
    EXPECT_EQ(framesOf(choose(FORCE_FRAMES_SECTION, 0, "BEAM")), std::vector<int>{1});

    const struct {
        // Frame 0 means that nothing was picked, and gets a different message from a frame number
        // beyond the model. Components run from 0 to 5, so 6 is the first unknown one.
        ForceChoices choices;
        const char* message;
    } errors[] = {
        {choose(FORCE_FRAMES_PICKED, 0, ""),
         "no frame is picked: pick one with Select Element, or draw all frames"},
        {choose(FORCE_FRAMES_PICKED, 3, ""), "frame 3 is not in the model"},
        {choose(FORCE_FRAMES_SECTION, 0, "NCOL"), "the model has no frame section 'NCOL'"},
        {choose(FORCE_FRAMES_ALL, 0, "", 6), "unknown force component 6"},
    };
    for (const auto& e : errors) {
        try {
            makeForceDiagram(model, Settings{}, forces, e.choices, 1);
            ADD_FAILURE() << "no error for " << e.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), e.message);
        }
    }
}

TEST(makeForceDiagram, LeavesOutFramesWithoutComponents) {
    Model model = beamAndColumn();
    ElementForces forces = forcesOf(model, {1}, 1);
    // The values of the frame stay as they were; the layout alone says that they are not beam
    // components and cannot be drawn.
    forces.frames[2].layout = EndForceLayout::Springs;
    const ForceDiagram diagram = makeForceDiagram(model, Settings{}, forces, ForceChoices{}, 1);
    ASSERT_EQ(diagram.members.size(), 1u);
    EXPECT_EQ(diagram.members[0].frame, 1);

    // Frame 2 still holds values other than 0, but a frame left out has no say in the scale. With
    // only zeros left the scale is 0 instead of the result of a division by zero.
    forces.frames[1].values.fill(0);  // nothing to scale by
    EXPECT_EQ(makeForceDiagram(model, Settings{}, forces, ForceChoices{}, 1).lengthPerUnit, 0);
}

TEST(forceCsv, OneRowPerFrameWithTheInternalForcesAtBothEnds) {
    Model model = beamAndColumn();
    model.SECTIONS[2].TY = COROT_TRUSS;
    ElementForces forces = forcesOf(model, {1}, 1);
    forces.frames[1].values = {1.5, 0, -2, 0, 1e9, -3, 4, 0, 0, 0, 0, 0.25};
    // A frame without end forces keeps its row, with empty fields rather than zeros, so the
    // columns stay in line and no data is not taken for no force.
    forces.frames[2].layout = EndForceLayout::None;
    EXPECT_EQ(forceCsv(model, forces),
              "frame,element,N_I,Vy_I,Vz_I,T_I,My_I,Mz_I,N_J,Vy_J,Vz_J,T_J,My_J,Mz_J\n"
              "1,elasticBeamColumn,-1.5,0,2,0,-1000000000,3,4,0,0,0,0,0.25\n"
              "2,corotTrussSection,,,,,,,,,,,,\n");
}

}  // namespace
}  // namespace kavrin::test
