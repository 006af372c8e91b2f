#include "s2k/table_context.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "s2k/reader_context.h"

namespace kavrin {

// Counting does not mark the table as read; only forEachRow does.
int TableContext::countRows(std::string_view name) const {
    int rows = 0;
    for (const TableSpan* span : tables.find(name))
        rows += span->rows;
    return rows;
}

std::vector<std::string_view> TableContext::tablesNotRead() const {
    std::vector<std::string_view> names;
    std::set<std::string_view> listed;
    // The set drops repeats while the vector keeps file order: tables A, B, A with only B read
    // give A once.
    for (const TableSpan& span : tables.tables())
        if (!read_.contains(span.name) && listed.insert(span.name).second)
            names.push_back(span.name);
    return names;
}

std::string_view TableContext::text(const TableRow& row, std::string_view key) const {
    if (const std::string_view* value = row.find(key)) return *value;
    fail(row.line(),
         "no " + std::string(key) + "= in this row of table " + std::string(currentTable_));
}

std::string_view TableContext::text(const TableRow& row, std::string_view key,
                                    std::string_view fallback) const {
    const std::string_view* value = row.find(key);
    // The fallback stands in for a missing key only; a value that is present but empty is returned
    // as it is.
    return value ? *value : fallback;
}

double TableContext::real(const TableRow& row, std::string_view key) const {
    std::string_view word = text(row, key);
    if (auto value = tryParseReal(word)) return *value;
    fail(row.line(), invalidRealMessage(word));
}

double TableContext::real(const TableRow& row, std::string_view key, double fallback) const {
    const std::string_view* word = row.find(key);
    // A value that is present but not a number still fails instead of becoming the fallback.
    if (!word) return fallback;
    if (auto value = tryParseReal(*word)) return *value;
    fail(row.line(), invalidRealMessage(*word));
}

bool TableContext::yes(const TableRow& row, std::string_view key) const {
    const std::string_view* value = row.find(key);
    // The comparison is exact, so "YES" or "yes" counts as no.
    return value && *value == "Yes";
}

int TableContext::reference(const TableRow& row, std::string_view key,
                            const NameTable& names) const {
    std::string_view name = text(row, key);
    const std::optional<int> number = names.lookup(name);
    // Only an empty optional means undefined. The number 0 passes through, and readAreas uses it
    // for areas that were left out.
    if (!number)
        fail(row.line(), std::string(names.kind()) + " " + std::string(name) + " is not in table " +
                             names.table());
    return *number;
}

void TableContext::fail(int line, std::string message) const {
    throw InputError(line + 1, std::move(message));
}

void TableContext::warn(int line, const std::string& message) {
    warnings.push_back(lineMessage(line, message));
}

}  // namespace kavrin
