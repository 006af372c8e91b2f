/*
 * Checks how the text of element force files is cut into end forces for each frame, and which
 * errors bad input raises, without running OpenSees. The loading tests build a small model whose
 * frames differ in element type only, write made-up ele1.out and ele2.out into a temporary folder
 * and read them back with LOAD_ELEMENT_FORCES. The numbers written count upward, so a value read
 * back tells which column it came from, and a wrong width for one frame shows up as shifted values
 * in the frames after it.
 */
#include "results/force_results.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// A model of frames along X, frame f from node f to node f + 1, whose section has element type
// TYPES[f - 1].
Model modelOfFrames(const std::vector<int>& types) {
    Model model = modelOfNodes(int(types.size()) + 1);
    // A section for each frame lets neighbouring frames differ in element type, since the type
    // belongs to the section.
    model.SECTIONS.rebuild(int(types.size()));
    model.FRAMES.rebuild(int(types.size()));
    for (int f = 1; f <= model.NFRAME(); ++f) {
        // TYPES counts from 0 while sections and frames count from 1.
        model.SECTIONS[f].TY = types[size_t(f - 1)];
        TFRAME& frame = model.FRAMES[f];
        frame.SECNUM = f, frame.I = f, frame.J = f + 1, frame.TZ = 1;
    }
    return model;
}

// N values counting up from FIRST, with a blank before each.
std::string values(int n, double first) {
    // values(12, 100) gives 100 to 111. The numbers used are whole, so the decimals that
    // std::to_string adds lose nothing and the tests can compare exactly.
    std::string text;
    for (int k = 0; k < n; ++k)
        text += " " + std::to_string(first + k);
    return text;
}

TEST(EndForceLayout, FollowsTheElementType) {
    // Element types 0..8 and what OpenSees 3.8 writes for "localForce" (force_opensees.cpp
    // checks these in real runs).
    const struct {
        int type;
        EndForceLayout layout;
        // A width of 0 means that the frame takes up no columns in the file.
        int width;
    } cases[] = {
        {0, EndForceLayout::None, 0},
        {ELASTIC_BEAM_COLUMN, EndForceLayout::BeamColumn, 12},
        {NONLINEAR_BEAM_COLUMN, EndForceLayout::BeamColumn, 12},
        {DISP_BEAM_COLUMN, EndForceLayout::BeamColumn, 12},
        {BEAM_WITH_HINGE, EndForceLayout::BeamColumn, 12},
        {TRUSS, EndForceLayout::Truss, 12},
        {COROT_TRUSS, EndForceLayout::None, 0},
        {RIGID_BEAM, EndForceLayout::Springs, 3},
        {ELASTIC_TIMOSHENKO_BEAM, EndForceLayout::BeamColumn, 12},
    };
    for (const auto& c : cases) {
        const Model model = modelOfFrames({c.type});
        EXPECT_EQ(endForceLayout(model, 1), c.layout) << "type " << c.type;
        EXPECT_EQ(endForceWidth(endForceLayout(model, 1)), c.width) << "type " << c.type;
    }
}

TEST(FrameEndForces, InternalForcesTurnTheSignAtEndIOnly) {
    FrameEndForces forces{EndForceLayout::BeamColumn, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    for (int c = FORCE_N; c <= FORCE_MZ; ++c) {
        EXPECT_EQ(forces.internalForce(c, false), -(c + 1));
        EXPECT_EQ(forces.internalForce(c, true), c + 7);
    }
    // The twelve values stay in place, so the zero below can come only from the layout.
    forces.layout = EndForceLayout::Springs;
    EXPECT_EQ(forces.internalForce(FORCE_T, true), 0);
    EXPECT_FALSE(forces.hasComponents());
}

TEST(LOAD_ELEMENT_FORCES, ReadsEachFrameByTheWidthOfItsElement) {
    TempDir dir;
    // Elastic beam, truss, corotational truss (nothing), rigid link, Timoshenko beam.
    const Model model = modelOfFrames(
        {ELASTIC_BEAM_COLUMN, TRUSS, COROT_TRUSS, RIGID_BEAM, ELASTIC_TIMOSHENKO_BEAM});
    // A step is the time and 12 + 12 + 0 + 3 + 12 values, 40 fields in all. The third frame writes
    // nothing, so the 300s belong to frame 4 and the 400s to frame 5. The second step has the same
    // numbers plus 1000.
    dir.write("ele1.out", "0.5" + values(12, 100) + values(12, 200) + values(3, 300) +
                              values(12, 400) + "\n1" + values(12, 1100) + values(12, 1200) +
                              values(3, 1300) + values(12, 1400) + "\n");

    // Without a step number the last step is read; the times of all steps are kept all the same.
    const ElementForces last = LOAD_ELEMENT_FORCES(model, dir.path().string(), std::nullopt);
    EXPECT_EQ(last.step, 2);
    EXPECT_EQ(last.times, (std::vector<double>{0.5, 1}));
    EXPECT_EQ(last.time(), 1);
    // Five frames give six entries, because the frame number is the index and entry 0 is spare.
    ASSERT_EQ(last.frames.size(), 6u);
    EXPECT_EQ(last.frames[1].values[0], 1100);
    EXPECT_EQ(last.frames[1].values[11], 1111);
    EXPECT_EQ(last.frames[2].layout, EndForceLayout::Truss);
    EXPECT_EQ(last.frames[2].values[6], 1206);
    EXPECT_EQ(last.frames[3].layout, EndForceLayout::None);
    EXPECT_EQ(last.frames[4].layout, EndForceLayout::Springs);
    EXPECT_EQ(last.frames[4].values[2], 1302);
    // A rigid link fills the first three values only; the rest stay zero.
    EXPECT_EQ(last.frames[4].values[3], 0);
    EXPECT_EQ(last.frames[5].values[0], 1400);

    const ElementForces first = LOAD_ELEMENT_FORCES(model, dir.path().string(), 1);
    EXPECT_EQ(first.step, 1);
    EXPECT_EQ(first.time(), 0.5);
    EXPECT_EQ(first.frames[5].values[11], 411);
}

TEST(LOAD_ELEMENT_FORCES, ReadsOneFileForEachHundredFrames) {
    TempDir dir;
    const Model model = modelOfFrames(std::vector<int>(150, ELASTIC_BEAM_COLUMN));
    // 100 frames of 12 values fill the first file and the other 50 frames the second, which starts
    // at 5000 to tell the two apart. Frame 150 is the 50th there, so its last value is 5000 + 49 *
    // 12 + 11 = 5599.
    dir.write("ele1.out", "1" + values(1200, 0) + "\n");
    dir.write("ele2.out", "1" + values(600, 5000) + "\n");
    const ElementForces forces = LOAD_ELEMENT_FORCES(model, dir.path().string(), 1);
    EXPECT_EQ(forces.frames[100].values[11], 1199);
    EXPECT_EQ(forces.frames[101].values[0], 5000);
    EXPECT_EQ(forces.frames[150].values[11], 5599);
}

TEST(LOAD_ELEMENT_FORCES, BadFilesAreErrorsNamingFileAndLine) {
    const Model model = modelOfFrames({ELASTIC_BEAM_COLUMN, RIGID_BEAM});
    // One whole step: the time, 12 values of the beam and 3 of the rigid link. It has no line end,
    // so a case can lengthen the step or start another.
    const std::string good = "1" + values(15, 0);
    struct Case {
        const char* what;
        std::string text;
        int step;
        // The line the error must name, 0 when it concerns the file as a whole. In the first case
        // both steps are equally short, yet the line expected is that of the step asked for.
        int line;
        // Steps that all have the same wrong width point to changed section types; a step that
        // differs from the first points to damage. The case with 'x' has the right 16 fields, so
        // only reading the number can fail.
        std::string message;
    } cases[] = {
        {"a frame's values missing", "1" + values(12, 0) + "\n2" + values(12, 0) + "\n", 2, 2,
         "ele1.out has 13 values per step; frames 1 to 2 with the current element types need "
         "16: were the section types changed after the run?"},
        // A step that is not what the file's first step is was damaged, or cut by a stopped run.
        {"a step cut short", good + "\n2" + values(6, 0) + "\n", 2, 2,
         "the step has 7 values where the file's first step has the 16 of frames 1 to 2: the "
         "file is cut short or damaged there (was it being written when the run stopped?)"},
        {"NUL bytes", good + "\n" + std::string(40, '\0') + "\n", 2, 2,
         "the step holds NUL bytes where frames 1 to 2 need values: the file is damaged (was it "
         "being written when the run stopped?)"},
        {"values of one more frame", good + values(12, 0) + "\n", 1, 1,
         "ele1.out has 28 values per step; frames 1 to 2 with the current element types need "
         "16: were the section types changed after the run?"},
        {"a value that is no number", "1" + values(13, 0) + " x 7\n", 1, 1,
         "'x' is not a valid floating point value"},
        {"a step beyond the end", good + "\n", 2, 2, "step 2 was asked for; the file has 1 step"},
        {"an empty file", "", 1, 0, "the file holds no steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("ele1.out", c.text);
        try {
            LOAD_ELEMENT_FORCES(model, dir.path().string(), c.step);
            // Reached only if the call returns, which would otherwise let the test pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.file(), dir.file("ele1.out"));
        }
    }
}

TEST(LOAD_ELEMENT_FORCES, FilesOfTwoRunsAreRefused) {
    // ele1.out of a run of 2 steps, ele2.out of another of 3: no step shows one state.
    TempDir dir;
    const Model model = modelOfFrames(std::vector<int>(150, ELASTIC_BEAM_COLUMN));
    const std::string step1 = values(1200, 0), step2 = values(600, 0);
    dir.write("ele1.out", "1" + step1 + "\n2" + step1 + "\n");
    dir.write("ele2.out", "1" + step2 + "\n2" + step2 + "\n3" + step2 + "\n");
    try {
        // Step 1 is whole in both files, so the error must come from comparing their step counts.
        LOAD_ELEMENT_FORCES(model, dir.path().string(), 1);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.file(), dir.file("ele2.out"));
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(
            error.message(),
            "the file has 3 steps, ele1.out has 2: the files of one run end at the same step");
    }
}

TEST(LOAD_ELEMENT_FORCES, MissingFilesStepsAndFramesAreErrors) {
    TempDir dir;
    // Frames 101 to 120 need ele2.out, which is not written.
    const Model model = modelOfFrames(std::vector<int>(120, ELASTIC_BEAM_COLUMN));
    dir.write("ele1.out", "1" + values(1200, 0) + "\n");
    try {
        LOAD_ELEMENT_FORCES(model, dir.path().string(), 1);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), dir.file("ele2.out"));
    }
    try {
        // ele2.out is still absent, so this also shows that the step number is checked before a
        // missing file is reported.
        LOAD_ELEMENT_FORCES(model, dir.path().string(), 0);
        ADD_FAILURE() << "no error";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "Load Step must be 1 or more, not 0");
    }
    try {
        LOAD_ELEMENT_FORCES(modelOfNodes(2), dir.path().string(), 1);
        ADD_FAILURE() << "no error";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "the model has no frames, so no element forces");
    }
}

TEST(LOAD_ELEMENT_FORCES, StopsWhenCancelled) {
    TempDir dir;
    const Model model = modelOfFrames(std::vector<int>(120, ELASTIC_BEAM_COLUMN));
    dir.write("ele1.out", "1" + values(1200, 0) + "\n");
    dir.write("ele2.out", "1" + values(240, 0) + "\n");
    // Returning false cancels: the load goes on at a count of 0 and stops once it reaches 1. Both
    // files are complete, so nothing but the callback can end the load.
    const LoadProgress cancelSecond = [](long long done, long long) { return done < 1; };
    EXPECT_THROW(LOAD_ELEMENT_FORCES(model, dir.path().string(), 1, cancelSecond), LoadCancelled);
}

}  // namespace
}  // namespace kavrin::test
