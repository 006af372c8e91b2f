// Work split over the machine's processors, the one way the program does it: large files are
// indexed, read and parsed in parts at once, a large script is written so, and a redraw of a large
// model projects its points so.
//
// What every call here promises:
// - Parts. At most as many parts as asked for run at once, numbered from 0. Part 0 runs on the
//   calling thread, the others on threads started for the call, and the call returns when every
//   part has ended.
// - Ranges. The items [first, end) are cut into consecutive ranges in item order, one a part,
//   whose sizes differ by one at most; part P gets range P.
// - Results. They come back in part order, which is item order: joined in turn they are what one
//   thread going through the items in order would have made.
// - Errors. A part that throws ends only itself; the others run to their end. Then the error of
//   the lowest-numbered failing part, the one of the earliest items, is rethrown and the other
//   errors and every result are dropped.
// - Sharing. WORK writes only what its part owns (the records of its range, its result) and reads
//   what no part writes; give it const views of what is shared.
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace kavrin {

// How many parts at most a large piece of work is split into: the processors, at most 4.
int processorCount();

// The items [begin, end) of one part.
struct ItemRange {
    long long begin = 0;
    long long end = 0;
};

// The parts for ITEMS items when a part should have MIN_PER_PART of them at least (below that a
// thread costs more than it saves): 1 to processorCount().
int partsFor(long long items, long long minPerPart);

// Range PART (0..PARTS-1) of the items [first, end) cut into PARTS.
ItemRange partRange(long long first, long long end, int part, int parts);

// Runs WORK(part) for parts 0..PARTS-1 at once (none for PARTS < 1).
void runInParallel(int parts, const std::function<void(int part)>& work);

// Runs WORK(range) on each range of the items [first, end) cut into PARTS (one part at least, no
// more parts than items) and returns what the ranges returned, in order; nothing when WORK returns
// nothing.
template <class Work>
auto forEachRange(long long first, long long end, int parts, Work&& work) {
    parts = int(std::clamp<long long>(parts, 1, std::max(end - first, 1LL)));
    using Result = std::invoke_result_t<Work&, ItemRange>;
    if constexpr (std::is_void_v<Result>) {
        runInParallel(parts, [&](int part) { work(partRange(first, end, part, parts)); });
    } else {
        std::vector<Result> results(static_cast<size_t>(parts));
        runInParallel(parts, [&](int part) {
            results[size_t(part)] = work(partRange(first, end, part, parts));
        });
        return results;
    }
}

// Runs WORK(task) for tasks 0..TASKS-1 on PARTS threads, each taking the lowest task not taken
// yet whenever its last one ends, so that a thread the system holds back delays the others by one
// task at most. A part whose task throws takes no more tasks. When tasks throw, the error of the
// lowest failing one is rethrown, and every task below it has run to its end.
void forEachTask(int tasks, int parts, const std::function<void(int task)>& work);

}  // namespace kavrin
