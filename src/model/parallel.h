// Work split over the machine's processors: large files are read and parsed in parts at once.
#pragma once

#include <functional>

namespace kavrin {

// How many parts a large piece of work is split into: the processors, at most 4.
int processorCount();

// Runs WORK(part) for parts 0..PARTS-1 at once, part 0 on the calling thread, and waits for all.
// When parts fail, the error of the lowest failing part is rethrown; the others are dropped.
void runInParallel(int parts, const std::function<void(int part)>& work);

}  // namespace kavrin
