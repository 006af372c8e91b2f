/*
 * Spreads numbered parts of a job over threads; each part keeps its exception in a slot of its
 * own, and the caller sees one only after the threads are joined.
 */
#include "model/parallel.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace kavrin {

int processorCount() {
    // hardware_concurrency() may return 0 for an unknown count, which becomes 1 here; 16 becomes
    // 4.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void runInParallel(int parts, const std::function<void(int part)>& work) {
    std::vector<std::exception_ptr> errors(size_t(std::max(parts, 0)));
    auto run = [&](int part) {
        try {
            work(part);
        } catch (...) {
            errors[size_t(part)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (int part = 1; part < parts; ++part)
        threads.emplace_back(run, part);
    if (parts > 0) run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace kavrin
