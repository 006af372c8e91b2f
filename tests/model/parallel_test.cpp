/*
 * Checks how work is divided among threads: forEachRange hands out consecutive ranges and gathers
 * their results in order, forEachTask runs numbered tasks, and partsFor chooses how many parts are
 * worthwhile. For both loops the error that reaches the caller must not depend on which thread
 * failed first.
 */
#include "model/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavrin {
namespace {

TEST(ForEachRange, CutsTheItemsIntoConsecutiveRangesAndKeepsTheirOrder) {
    struct Case {
        long long first, end;
        int parts;
        int expectedRanges;
    };
    const Case cases[] = {
        {0, 100, 4, 4},   {7, 10, 4, 3},  // no more parts than items
        {5, 5, 3, 1},                     // no items: one empty range
        {1, 20001, 2, 2}, {-3, 1000003, 3, 3}, {0, 10, 0, 1},
    };
    for (const Case& c : cases) {
        const std::vector<ItemRange> ranges =
            forEachRange(c.first, c.end, c.parts, [](ItemRange range) { return range; });
        ASSERT_EQ(int(ranges.size()), c.expectedRanges) << c.first << ".." << c.end;
        long long next = c.first;
        for (const ItemRange& range : ranges) {
            EXPECT_EQ(range.begin, next);
            const long long size = range.end - range.begin;
            const long long items = c.end - c.first;
            // The sizes differ by at most one, between the quotient rounded down and rounded up:
            // 1000006 items in three ranges give 333335 or 333336 each.
            EXPECT_GE(size, items / c.expectedRanges);
            EXPECT_LE(size, (items + c.expectedRanges - 1) / c.expectedRanges);
            next = range.end;
        }
        EXPECT_EQ(next, c.end);
    }
}

TEST(ForEachRange, RethrowsTheErrorOfTheFirstFailingRangeOnceAllHaveEnded) {
    std::atomic<int> ended{0};
    try {
        forEachRange(0, 4, 4, [&](ItemRange range) {
            // Counted before the throw, so that the failing ranges 1 and 3 are included in the
            // four.
            ++ended;
            if (range.begin % 2 == 1)
                throw std::runtime_error("range " + std::to_string(range.begin));
        });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "range 1");
    }
    EXPECT_EQ(ended, 4);
}

TEST(ForEachTask, RunsEveryTaskBelowTheLowestFailingOneAndRethrowsItsError) {
    constexpr int kTasks = 200;
    // Chars rather than bools, since vector<bool> packs neighbours into shared words and threads
    // writing different elements would race.
    std::vector<char> ran(kTasks, 0);
    try {
        forEachTask(kTasks, 4, [&](int task) {
            if (task == 137 || task == 150)
                throw std::runtime_error("task " + std::to_string(task));
            ran[size_t(task)] = 1;
        });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "task 137");
    }
    // Tasks above 137 are left unchecked, as they may or may not have run.
    for (int task = 0; task < 137; ++task)
        EXPECT_TRUE(ran[size_t(task)]) << task;

    std::vector<char> all(kTasks, 0);
    forEachTask(kTasks, 3, [&](int task) { all[size_t(task)] = 1; });
    EXPECT_EQ(std::count(all.begin(), all.end(), 1), kTasks);
    forEachTask(0, 4, [](int) { FAIL() << "a task of none"; });
}

TEST(PartsFor, GivesOnePartToFewItemsAndNoMoreThanTheProcessors) {
    EXPECT_EQ(partsFor(0, 1000), 1);
    // A second part needs two full minimum shares: 1999 items at 1000 per part stay together, 2000
    // may be split.
    EXPECT_EQ(partsFor(1999, 1000), 1);
    EXPECT_EQ(partsFor(2000, 1000), std::min(2, processorCount()));
    EXPECT_EQ(partsFor(1'000'000'000, 1), processorCount());
    EXPECT_GE(processorCount(), 1);
    EXPECT_LE(processorCount(), 4);
}

}  // namespace
}  // namespace kavrin
