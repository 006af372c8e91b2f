/*
 * Converts words to checked values and gathers warnings, both reported by 1-based file line. A bad
 * number or unknown joint ends in fail(), which throws and so stops the reader, while warn()
 * appends to the caller's list and reading goes on. Ranges read in parallel fill lists of their
 * own, merged once they have finished.
 */
#include "s2k/reader_context.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/parallel.h"

#include <iterator>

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

// The nodes must already be in the model, since a joint number is looked up there and not in the
// file.
void ReaderContext::checkNode(int node, int line) const {
    if (!model_.NODES.contains(node))
        fail(line, "joint " + std::to_string(node) + " does not exist (the model has " +
                       std::to_string(model_.NNODE()) + " joints)");
}

void ReaderContext::fail(int line, std::string message) const {
    throw InputError(line + 1, std::move(message));
}

void ReaderContext::warn(int line, const std::string& message) {
    warnings_.push_back(lineMessage(line, message));
}

// A label that is no integer, such as "A12", counts as differing too.
void LabelCheck::see(const Words5& words, int line, int position) {
    if (auto label = tryParseInt(words[1]); label && *label == position) return;
    int first = firstLine_.load(std::memory_order_relaxed);
    while (line < first && !firstLine_.compare_exchange_weak(first, line)) {
    }
}

void LabelCheck::warn(ReaderContext& ctx, const std::string& kind, int firstLine,
                      const std::string& referredToBy) const {
    const int line = firstLine_.load();
    // The initial maximum still stands, so no label differed.
    if (line == std::numeric_limits<int>::max()) return;
    Words5 words;
    GETSTR5(ctx.S2K_LINES[line], words);
    ctx.warn(line, kind + " label " + quoteWord(words[1]) + " is " + kind + " " +
                       std::to_string(line - firstLine + 1) + ": " + kind +
                       "s are numbered by the order of their lines, and " + referredToBy +
                       " by that number");
}

std::string lineMessage(int line, const std::string& message) {
    return "line " + std::to_string(line + 1) + ": " + message;
}

void ReaderContext::forLineRanges(int first, int end, const LineRangeReader& read) {
    constexpr int kLinesPerPart = 20000;  // below this a thread costs more than it saves
    const ReaderContext& shared = *this;
    std::vector<std::vector<std::string>> rangeWarnings =
        forEachRange(first, end, partsFor(end - first, kLinesPerPart), [&](ItemRange range) {
            std::vector<std::string> warnings;
            read(shared, int(range.begin), int(range.end), warnings);
            return warnings;
        });
    // Runs on the calling thread after the ranges, so warnings_ needs no lock.
    for (std::vector<std::string>& warnings : rangeWarnings)
        warnings_.insert(warnings_.end(), std::make_move_iterator(warnings.begin()),
                         std::make_move_iterator(warnings.end()));
}

}  // namespace kavrin
