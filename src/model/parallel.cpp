/*
 * Cuts item ranges and runs callbacks on threads started and joined within one call. partsFor()
 * and partRange() only do arithmetic. runInParallel() stores what each part throws and rethrows
 * after the last join; forEachTask() is built on it, but hands out tasks through a shared counter
 * instead of fixed ranges.
 */
#include "model/parallel.h"

#include <atomic>
#include <exception>
#include <thread>

namespace kavrin {

int processorCount() {
    // hardware_concurrency() may return 0 when it cannot tell; the lower bound turns that into 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

int partsFor(long long items, long long minPerPart) {
    return int(std::clamp<long long>(items / std::max(minPerPart, 1LL), 1, processorCount()));
}

ItemRange partRange(long long first, long long end, int part, int parts) {
    const long long items = std::max(end - first, 0LL);
    // One part's end is computed exactly as the next one's begin, so no item is lost or doubled:
    // 10 items in 3 parts give 0-3, 3-6 and 6-10.
    return {first + items * part / parts, first + items * (part + 1) / parts};
}

void runInParallel(int parts, const std::function<void(int part)>& work) {
    std::vector<std::exception_ptr> errors(size_t(std::max(parts, 0)));
    auto run = [&](int part) {
        try {
            work(part);
        } catch (...) {
            // An exception leaving a thread's function would end the program. Each part writes
            // only its own slot, so no lock is needed.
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

void forEachTask(int tasks, int parts, const std::function<void(int task)>& work) {
    if (tasks <= 0) return;
    std::vector<std::exception_ptr> errors(static_cast<size_t>(tasks));
    std::atomic<int> next{0};
    // Tasks are taken in increasing order, so every task below a failing one was taken before it
    // and runs to its end on a part of its own.
    runInParallel(std::clamp(parts, 1, tasks), [&](int) {
        for (int task; (task = next.fetch_add(1)) < tasks;) {
            try {
                work(task);
            } catch (...) {
                errors[size_t(task)] = std::current_exception();
                return;
            }
        }
    });
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace kavrin
