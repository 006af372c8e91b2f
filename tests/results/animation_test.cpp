/*
 * Checks how an animation gets its steps and moves through them. LOAD_ANIMATION_STEPS fills an
 * AnimationHistory with node displacements from step 1 to the count asked for, and
 * advanceAnimation picks the step to show at a tick. A count that is negative or larger than the
 * file holds is refused with the history unchanged, whereas a bad line or a cancelled load keeps
 * the steps read before it and leaves those not read at 0.
 */
#include "results/animation.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The steps shown by the first COUNT ticks after Run (ANIM_STEP 1).
std::vector<int> ticks(int nstep, int count) {
    // One state is kept over all calls, since a tick goes on from the step the last one left;
    // starting at 1, the first tick of a long run shows 2.
    AnimationState animation;
    animation.ANIM_NSTEP = nstep;
    animation.ANIM_STEP = 1;
    animation.ANIM_SCALE = 25;
    std::vector<int> shown;
    for (int k = 0; k < count; ++k)
        shown.push_back(advanceAnimation(animation));
    return shown;
}

TEST(advanceAnimation, RunsTwoToTheLastButOneThenOne) {
    std::vector<int> expected;
    for (int s = 2; s <= 99; ++s)
        expected.push_back(s);
    // After the 98 ticks for steps 2 to 99 the run starts again at 1, so step 100 is not shown.
    // With two steps the last but one is step 1, which is then repeated.
    expected.insert(expected.end(), {1, 2, 3});
    EXPECT_EQ(ticks(100, 101), expected);
    EXPECT_EQ(ticks(2, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ticks(1, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ticks(0, 2), (std::vector<int>{1, 1}));  // nothing loaded
}

// The X (0), Y (1) or Z (2) displacement of node N at step S of HISTORY.
double dk(const AnimationHistory& history, int S, int n, int component) {
    const double* xyz = history.at(S, n);
    // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value. The -999
    // makes the caller's comparison fail too, instead of a null pointer being read.
    EXPECT_NE(xyz, nullptr) << "step " << S << " of node " << n;
    return xyz ? xyz[component] : -999;
}
enum { X, Y, Z };

TEST(LOAD_ANIMATION_STEPS, ReadsTheThousandStepsOfTheTimeHistory) {
    Model model = towerModel();
    AnimationHistory history;
    // With SeveralFiles the name node0.out stands for the set: the load goes on to node1.out,
    // where node 142 is found.
    LOAD_ANIMATION_STEPS(model, history, towerResult("time-history", "node0.out"),
                         ResultFileLayout::SeveralFiles, 1000);
    EXPECT_EQ(history.steps(), 1000);
    EXPECT_EQ(history.nodes(), model.NNODE());
    EXPECT_EQ(dk(history, 500, 142, X), 0.220033);
    EXPECT_EQ(dk(history, 1000, 142, X), 0.13409);
    EXPECT_EQ(dk(history, 1000, 142, Y), 6.34704e-18);
    EXPECT_EQ(dk(history, 1000, 142, Z), 0);
    EXPECT_EQ(dk(history, 1000, 13, X), 0.0106182);
    EXPECT_EQ(dk(history, 1000, 13, Z), 0.000611267);
    EXPECT_EQ(dk(history, 0, 142, X), 0);  // step 0 is never filled
    EXPECT_EQ(history.at(1001, 142), nullptr);
}

TEST(LOAD_ANIMATION_STEPS, ReadsTheSingleFileAndReplacesTheHistory) {
    Model model = towerModel();
    AnimationHistory history;
    history.reset(model.NNODE(), 13);  // an earlier load
    // A leftover in a step beyond the ten loaded next: the load has to drop steps 11 to 13, not
    // just write over the first ones.
    history.row(13)[0] = 9;
    LOAD_ANIMATION_STEPS(model, history, towerResult("gravity-single-file", "node_all.out"),
                         ResultFileLayout::SingleFile, 10);
    EXPECT_EQ(history.steps(), 10);
    EXPECT_EQ(dk(history, 10, 142, X), 2.41413e-14);
    EXPECT_EQ(dk(history, 10, 13, Z), -0.461265);

    // No steps asked for: step 0 alone.
    LOAD_ANIMATION_STEPS(model, history, towerResult("gravity-single-file", "node_all.out"),
                         ResultFileLayout::SingleFile, 0);
    EXPECT_EQ(history.steps(), 0);
    EXPECT_EQ(dk(history, 0, 13, Z), 0);
}

TEST(LOAD_ANIMATION_STEPS, AFileWithTooFewStepsChangesNothing) {
    Model model = towerModel();
    AnimationHistory history;
    LOAD_ANIMATION_STEPS(model, history, towerResult("pushover", "node0.out"),
                         ResultFileLayout::SeveralFiles, 5);
    const double before = dk(history, 5, 142, X);
    try {
        // More steps than the pushover holds: nothing grows, nothing is read.
        LOAD_ANIMATION_STEPS(model, history, towerResult("pushover", "node0.out"),
                             ResultFileLayout::SeveralFiles, 2000000000);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "step 2000000000 was asked for; the file has 200 steps");
        // The step asked for serves as the line number, a step being one line of the file.
        EXPECT_EQ(error.line(), 2000000000);
        EXPECT_EQ(error.file(), towerResult("pushover", "node0.out"));
    }
    EXPECT_EQ(history.steps(), 5);
    EXPECT_EQ(dk(history, 5, 142, X), before);
    // A negative count gives a CommandError, the fault lying in the request and not in a file.
    EXPECT_THROW(
        LOAD_ANIMATION_STEPS(model, history, "node0.out", ResultFileLayout::SeveralFiles, -1),
        CommandError);
    EXPECT_EQ(history.steps(), 5);
}

TEST(LOAD_ANIMATION_STEPS, ABadLineStopsTheLoadAndKeepsTheStepsBefore) {
    TempDir dir;
    const std::string good = nodeLine(1, 1, 2);
    // The second line is the first times 2, and the third is the first with one field spoilt. Node
    // 2 has x = 2 and z = 200 at step 1, hence 4 and 400 at step 2. Step 3 still has its place in
    // the history, but reads 0.
    const std::string file = dir.write(
        "all.out", good + "\n" + nodeLine(2, 1, 2, 2) + "\n" + withField(good, 6, "1.0.1"));
    Model model = modelOfNodes(2);
    AnimationHistory history;
    try {
        LOAD_ANIMATION_STEPS(model, history, file, ResultFileLayout::SingleFile, 3);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "'1.0.1' is not a valid floating point value");
        EXPECT_EQ(error.line(), 3);
    }
    const double z[] = {0, 200, 400, 0}, x[] = {0, 2, 4, 0};
    for (int S = 0; S <= 3; ++S) {
        EXPECT_EQ(dk(history, S, 2, Z), z[S]) << S;
        EXPECT_EQ(dk(history, S, 2, X), x[S]) << S;
    }
}

// Steps of many values are read by several threads at once: the first failing step decides, and
// no step from it on keeps what a thread had read.
TEST(LOAD_ANIMATION_STEPS, ABadLineAmongManyStepsClearsTheStepsFromItOn) {
    TempDir dir;
    const int nodes = 200, steps = 400;
    std::string text;
    for (int s = 1; s <= steps; ++s)
        text += (s == 150 ? withField(nodeLine(s, 1, nodes), 300, "x") : nodeLine(s, 1, nodes)) +
                "\n";
    const std::string file = dir.write("all.out", text);
    Model model = modelOfNodes(nodes);
    AnimationHistory history;
    try {
        LOAD_ANIMATION_STEPS(model, history, file, ResultFileLayout::SingleFile, steps);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "'x' is not a valid floating point value");
        EXPECT_EQ(error.line(), 150);
    }
    EXPECT_EQ(dk(history, 149, nodes, Z), 100 * nodes);
    for (int S : {150, 151, 300, 400})
        EXPECT_EQ(dk(history, S, nodes, Z), 0) << S;
}

TEST(LOAD_ANIMATION_STEPS, ReportsEveryStepAndCanBeCancelled) {
    Model model = towerModel();
    AnimationHistory history;
    long long last = -1;
    // done counts steps over both files, from 0 and without gaps. At 50, the 40 steps of node0.out
    // and 10 of node1.out are in, so returning false stops the load at step 11 of the second file.
    auto progress = [&](long long done, long long total) {
        EXPECT_EQ(done, last + 1);
        EXPECT_EQ(total, 2 * 40);
        last = done;
        return done < 50;  // cancel at step 11 of node1.out
    };
    try {
        LOAD_ANIMATION_STEPS(model, history, towerResult("time-history", "node0.out"),
                             ResultFileLayout::SeveralFiles, 40, progress);
        ADD_FAILURE() << "no error";
    } catch (const LoadCancelled& error) {
        EXPECT_EQ(std::string(error.what()), "Loading was cancelled at step 11 of " +
                                                 towerResult("time-history", "node1.out") +
                                                 "; the steps read before it keep their values.");
    }
    // Node 142 is in the second file and keeps the ten steps read before the stop; node 100, in
    // the first, still has its step 40.
    EXPECT_NE(dk(history, 10, 142, X), 0);
    EXPECT_EQ(dk(history, 11, 142, X), 0);
    EXPECT_NE(dk(history, 40, 100, X), 0);
}

}  // namespace
}  // namespace kavrin::test
