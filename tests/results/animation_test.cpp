#include "results/animation.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The steps shown by the first COUNT ticks after Run (ANIM_STEP 1).
std::vector<int> ticks(int nstep, int count) {
    AnimationState animation;
    animation.ANIM_NSTEP = nstep;
    animation.ANIM_STEP = 1;
    animation.ANIM_SCALE = 25;
    ViewState view;
    std::vector<int> shown;
    for (int k = 0; k < count; ++k) {
        shown.push_back(advanceAnimation(animation, view));
        EXPECT_EQ(view.DEFORM_SCALE, 25);
    }
    return shown;
}

TEST(advanceAnimation, RunsTwoToTheLastButOneThenOne) {
    std::vector<int> expected;
    for (int s = 2; s <= 99; ++s)
        expected.push_back(s);
    expected.insert(expected.end(), {1, 2, 3});
    EXPECT_EQ(ticks(100, 101), expected);
    EXPECT_EQ(ticks(2, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ticks(1, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ticks(0, 2), (std::vector<int>{1, 1}));  // nothing loaded
}

TEST(LOAD_ANIMATION_STEPS, ReadsTheThousandStepsOfTheTimeHistory) {
    Model model = towerModel();
    LOAD_ANIMATION_STEPS(model, towerResult("time-history", "node0.out"),
                         ResultFileLayout::SeveralFiles, 1000);
    for (int n = 1; n <= model.NNODE(); ++n)
        ASSERT_EQ(model.NODES[n].DKX.size(), 1001u) << n;
    const TNODE& top = model.NODES[142];
    EXPECT_EQ(top.DKX[500], 0.246865);
    EXPECT_EQ(top.DKX[1000], 0.14828);
    EXPECT_EQ(top.DKY[1000], 2.95975e-18);
    EXPECT_EQ(top.DKZ[1000], 0);
    EXPECT_EQ(model.NODES[13].DKX[1000], 0.0118283);
    EXPECT_EQ(model.NODES[13].DKZ[1000], 0.000693953);
    EXPECT_EQ(top.DKX[0], 0);  // step 0 is never filled
}

TEST(LOAD_ANIMATION_STEPS, ReadsTheSingleFileAndKeepsEntriesThatRemain) {
    Model model = towerModel();
    model.NODES[142].DKX = {0, 9, 9, 9, 9, 9, 9,
                            9, 9, 9, 9, 9, 9, 9};  // 13 steps of an earlier load
    LOAD_ANIMATION_STEPS(model, towerResult("gravity-single-file", "node_all.out"),
                         ResultFileLayout::SingleFile, 10);
    EXPECT_EQ(model.NODES[142].DKX.size(), 11u);
    EXPECT_EQ(model.NODES[142].DKX[10], 2.59709e-14);
    EXPECT_EQ(model.NODES[13].DKZ[10], -0.4887);

    // Fewer steps asked for: the arrays shrink; more: the added entries are 0.
    LOAD_ANIMATION_STEPS(model, towerResult("gravity-single-file", "node_all.out"),
                         ResultFileLayout::SingleFile, 0);
    EXPECT_EQ(model.NODES[13].DKZ.size(), 1u);
}

TEST(LOAD_ANIMATION_STEPS, AFileWithTooFewStepsChangesNothingOfItsNodes) {
    Model model = towerModel();
    LOAD_ANIMATION_STEPS(model, towerResult("pushover", "node0.out"),
                         ResultFileLayout::SeveralFiles, 5);
    try {
        // More steps than the pushover holds: nothing grows, nothing is read.
        LOAD_ANIMATION_STEPS(model, towerResult("pushover", "node0.out"),
                             ResultFileLayout::SeveralFiles, 2000000000);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "step 2000000000 was asked for; the file has 200 steps");
        EXPECT_EQ(error.line(), 2000000000);
        EXPECT_EQ(error.file(), towerResult("pushover", "node0.out"));
    }
    EXPECT_EQ(model.NODES[142].DKX.size(), 6u);
    EXPECT_THROW(LOAD_ANIMATION_STEPS(model, "node0.out", ResultFileLayout::SeveralFiles, -1),
                 CommandError);
    EXPECT_EQ(model.NODES[142].DKX.size(), 6u);
}

TEST(LOAD_ANIMATION_STEPS, ABadLineStopsTheLoadAndKeepsTheStepsBefore) {
    TempDir dir;
    const std::string good = nodeLine(1, 1, 2);
    const std::string file = dir.write(
        "all.out", good + "\n" + nodeLine(2, 1, 2, 2) + "\n" + withField(good, 6, "1.0.1"));
    Model model = modelOfNodes(2);
    try {
        LOAD_ANIMATION_STEPS(model, file, ResultFileLayout::SingleFile, 3);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "'1.0.1' is not a valid floating point value");
        EXPECT_EQ(error.line(), 3);
    }
    EXPECT_EQ(model.NODES[2].DKZ, (std::vector<double>{0, 200, 400, 0}));
    EXPECT_EQ(model.NODES[2].DKX, (std::vector<double>{0, 2, 4, 0}));
}

TEST(LOAD_ANIMATION_STEPS, ReportsEveryStepAndCanBeCancelled) {
    Model model = towerModel();
    long long last = -1;
    auto progress = [&](long long done, long long total) {
        EXPECT_EQ(done, last + 1);
        EXPECT_EQ(total, 2 * 40);
        last = done;
        return done < 50;  // cancel at step 11 of node1.out
    };
    try {
        LOAD_ANIMATION_STEPS(model, towerResult("time-history", "node0.out"),
                             ResultFileLayout::SeveralFiles, 40, progress);
        ADD_FAILURE() << "no error";
    } catch (const LoadCancelled& error) {
        EXPECT_EQ(std::string(error.what()), "Loading was cancelled at step 11 of " +
                                                 towerResult("time-history", "node1.out") +
                                                 "; the steps read before it keep their values.");
    }
    EXPECT_NE(model.NODES[142].DKX[10], 0);
    EXPECT_EQ(model.NODES[142].DKX[11], 0);
    EXPECT_NE(model.NODES[100].DKX[40], 0);
}

}  // namespace
}  // namespace kavrin::test
