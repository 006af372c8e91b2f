#include "ida/ida_plan.h"

#include "model/errors.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

TEST(IdaPlan, LevelsAndTheirRefusals) {
    EXPECT_EQ(parseLevels("0.1,0.2,0.45"), (std::vector<double>{0.1, 0.2, 0.45}));
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.1,0.3,0.2", "--levels must increase: 0.2 comes after 0.3"},
        {"0.1,0.1", "--levels must increase: 0.1 comes after 0.1"},
        {"0,0.2", "--levels must be above 0 g, not 0"},
        {"-0.1", "--levels must be above 0 g, not -0.1"},
        {"0.1,,0.2", "--levels takes numbers in g separated by commas, not ''"},
        {"0.1;0.2", "--levels takes numbers in g separated by commas, not '0.1;0.2'"},
    };
    for (const Case& c : cases) {
        try {
            parseLevels(c.text);
            ADD_FAILURE() << c.text;
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(IdaPlan, OptionsAnIdaCannotRunWith) {
    auto with = [](auto change) {
        IdaOptions o;
        o.levels = {0.1, 0.2};
        change(o);
        return o;
    };
    struct Case {
        IdaOptions options;
        const char* message;
    } cases[] = {
        {with([](IdaOptions& o) { o.levels.clear(); }),
         "an IDA of fixed levels needs at least one level"},
        {with([](IdaOptions& o) { o.levels = {0.3, 0.2}; }),
         "the levels must increase: 0.2 comes after 0.3"},
        {with([](IdaOptions& o) { o.period = -1; }), "--period must be above 0 s, not -1"},
        {with([](IdaOptions& o) { o.collapseDrift = 0; }),
         "--collapse-drift must be above 0 % and at most 100 %, not 0"},
        {with([](IdaOptions& o) { o.damping = 1.5; }),
         "--damping must be from 0 to below 1 (0.05 for 5 %), not 1.5"},
        {with([](IdaOptions& o) { o.mode = IdaMode::HuntFill; o.runs = 0; }),
         "--runs must be from 1 to 100 per record, not 0"},
        {with([](IdaOptions& o) { o.mode = IdaMode::HuntFill; o.step = 0; }),
         "--step must be above 0 g, not 0"},
        {with([](IdaOptions& o) { o.mode = IdaMode::HuntFill; o.first = -0.1; }),
         "--first must be a level above 0 g, not -0.1"},
    };
    for (const Case& c : cases) {
        try {
            checkIdaOptions(c.options);
            ADD_FAILURE() << c.message;
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The hunt's steps grow by half the first step each time; once a run collapses, bisection fills
// the gap between the highest level that stood and the lowest that collapsed.
TEST(IdaPlan, HuntThenFill) {
    IdaOptions o;
    o.mode = IdaMode::HuntFill;
    o.first = 0.1;
    o.step = 0.1;
    o.runs = 8;
    EXPECT_EQ(huntLevels(o, 5), (std::vector<double>{0.1, 0.2, 0.35, 0.55, 0.8}));

    const double capacity = 0.5;  // the record collapses above 0.5 g
    std::vector<LevelOutcome> runs;
    while (auto level = nextHuntLevel(o, runs))
        runs.push_back({*level, *level > capacity});
    const std::vector<double> expected = {0.1, 0.2, 0.35, 0.55, 0.45, 0.5, 0.525, 0.5125};
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t k = 0; k < runs.size(); ++k)
        EXPECT_DOUBLE_EQ(runs[k].level, expected[k]) << k;

    // A record that never collapses runs the hunt alone up to its runs.
    runs.clear();
    while (auto level = nextHuntLevel(o, runs))
        runs.push_back({*level, false});
    EXPECT_EQ(runs.size(), 8u);
    EXPECT_DOUBLE_EQ(runs.back().level, huntLevels(o, 8).back());

    // Filled to a thousandth of the collapse: done before its runs are used up.
    o.runs = 100;
    runs = {{0.1, false}, {0.2, true}};
    int more = 0;
    while (auto level = nextHuntLevel(o, runs)) {
        runs.push_back({*level, *level > 0.15});
        ++more;
    }
    EXPECT_LE(more, 10);
    EXPECT_NEAR(runs.back().level, 0.15, 0.15e-3);
    // Collapsing at the first level: the fill bisects down from it.
    EXPECT_DOUBLE_EQ(*nextHuntLevel(o, {{0.1, true}}), 0.05);
}

}  // namespace
}  // namespace kavrin::test
