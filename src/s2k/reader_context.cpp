#include "s2k/reader_context.h"

#include "model/errors.h"
#include "model/number_format.h"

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
    if (!model.NODES.contains(node))
        fail(line, "joint " + std::to_string(node) + " does not exist (the model has " +
                       std::to_string(model.NNODE()) + " joints)");
    return node;
}

void ReaderContext::fail(int line, std::string message) const { throw InputError(line + 1, std::move(message)); }

void ReaderContext::warn(int line, const std::string& message) {
    warnings.push_back("line " + std::to_string(line + 1) + ": " + message);
}

}  // namespace kavrin
