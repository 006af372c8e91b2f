/*
 * Turns words of the input into numbers or into an InputError, and gathers warnings as text. Line
 * indexes stay 0-based throughout and gain 1 only where an error or message is built.
 * forLineRanges splits a block among at most four threads, giving each range its own warning list
 * and error slot, so the threads share neither. LabelCheck::see may be called from those threads;
 * LabelCheck::warn belongs after they have joined, when the smallest line is settled.
 */
#include "s2k/reader_context.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <algorithm>
#include <thread>

namespace kavrin {

int ReaderContext::toInt(std::string_view word, int line) const {
    if (auto value = tryParseInt(word)) return *value;
    fail(line, invalidIntegerMessage(word));
}

double ReaderContext::toReal(std::string_view word, int line) const {
    if (auto value = tryParseReal(word)) return *value;
    fail(line, invalidRealMessage(word));
}

int ReaderContext::toNode(std::string_view word, int line) const {
    int node = toInt(word, line);
    checkNode(node, line);
    return node;
}

void ReaderContext::checkNode(int node, int line) const {
    if (!model.NODES.contains(node))
        fail(line, "joint " + std::to_string(node) + " does not exist (the model has " +
                       std::to_string(model.NNODE()) + " joints)");
}

void ReaderContext::fail(int line, std::string message) const {
    throw InputError(line + 1, std::move(message));
}

void ReaderContext::warn(int line, const std::string& message) {
    warnings.push_back(lineMessage(line, message));
}

void LabelCheck::see(const Words5& words, int line, int position) {
    // A first word that is no integer counts as a differing label, just like a wrong number.
    if (auto label = tryParseInt(words[1]); label && *label == position) return;
    int first = firstLine_.load(std::memory_order_relaxed);
    // A failed exchange reloads first, so the loop ends as soon as another thread has stored an
    // earlier line. The smallest line wins whatever order the threads run in.
    while (line < first && !firstLine_.compare_exchange_weak(first, line)) {
    }
}

void LabelCheck::warn(ReaderContext& ctx, const std::string& kind, int firstLine,
                      const std::string& referredToBy) const {
    const int line = firstLine_.load();
    // The initial maximum still standing means that see found no differing label.
    if (line == std::numeric_limits<int>::max()) return;
    Words5 words;
    // Only the line index was kept, so the line is split again to quote its label.
    GETSTR5(ctx.S2K_LINES[line], words);
    ctx.warn(line, kind + " label " + quoteWord(words[1]) + " is " + kind + " " +
                       std::to_string(line - firstLine + 1) + ": " + kind +
                       "s are numbered by the order of their lines, and " + referredToBy +
                       " by that number");
}

std::string lineMessage(int line, const std::string& message) {
    return "line " + std::to_string(line + 1) + ": " + message;
}

void forLineRanges(
    int first, int end, std::vector<std::string>& warnings,
    const std::function<void(int lo, int hi, std::vector<std::string>& warnings)>& read) {
    constexpr int kLinesPerThread = 20000;  // below this a thread costs more than it saves
    int threads = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    // 50,000 lines give 2 threads at most; fewer than 40,000, or none at all, give 1.
    threads = std::max(1, std::min(threads, (end - first) / kLinesPerThread));

    struct Range {
        int lo, hi;
        std::vector<std::string> warnings;
        std::exception_ptr error;
    };
    std::vector<Range> ranges(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        // The product is taken in long long because lines times threads can exceed int. Each hi
        // uses the formula of the next lo, so no line is skipped or read twice: 50,000 lines from
        // 10 on 2 threads give [10, 25010) and [25010, 50010).
        ranges[size_t(t)].lo = first + int((long long)(end - first) * t / threads);
        ranges[size_t(t)].hi = first + int((long long)(end - first) * (t + 1) / threads);
    }
    auto run = [&](Range& range) {
        try {
            read(range.lo, range.hi, range.warnings);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept here
            // until all threads have joined.
            range.error = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (size_t t = 1; t < ranges.size(); ++t)
        workers.emplace_back(run, std::ref(ranges[t]));
    // The calling thread reads the first range itself, so a single range starts no thread.
    run(ranges[0]);
    for (auto& worker : workers)
        worker.join();

    // Errors come before the merge: after a failure the caller's warnings are unchanged.
    for (Range& range : ranges)
        if (range.error) std::rethrow_exception(range.error);
    for (Range& range : ranges)
        warnings.insert(warnings.end(), std::make_move_iterator(range.warnings.begin()),
                        std::make_move_iterator(range.warnings.end()));
}

}  // namespace kavrin
