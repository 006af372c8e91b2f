#include "s2k/table_file.h"

#include "model/errors.h"

namespace kavrin {

namespace {

constexpr std::string_view kTableMark = "TABLE:";
constexpr std::string_view kEndMark = "END TABLE DATA";

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool isComment(std::string_view stripped) {
    return !stripped.empty() && stripped.front() == '$';
}

// The name of a table from its header line (already stripped): the quoted text after "TABLE:",
// or the rest of the line when it has no quotes.
std::string_view tableName(std::string_view header) {
    std::string_view rest = stripControl(header.substr(kTableMark.size()));
    if (rest.empty() || rest.front() != '"') return rest;
    size_t close = rest.find('"', 1);
    return close == std::string_view::npos ? rest.substr(1) : rest.substr(1, close - 1);
}

// Whether the row goes on on the next line (it ends with " _"); TEXT then loses the mark.
bool dropContinuation(std::string_view& text) {
    const size_t n = text.size();
    if (n == 0 || text[n - 1] != '_' || (n >= 2 && !isBlank(text[n - 2]))) return false;
    text = stripControl(text.substr(0, n - 1));
    return true;
}

// The word of TEXT that starts at FROM (up to the next blank), for messages.
std::string wordAt(std::string_view text, size_t from) {
    size_t to = from;
    while (to < text.size() && !isBlank(text[to]))
        ++to;
    return std::string(text.substr(from, to - from));
}

// Whether TEXT has KEY followed by "=" at position AT.
bool keyAt(std::string_view text, size_t at, std::string_view key) {
    return text.size() - at > key.size() && text[at + key.size()] == '=' &&
           sameText(text.substr(at, key.size()), key);
}

// Appends the Key=Value items of one line of a row (without its continuation mark) to ITEMS.
// Rows of a table mostly give the same keys in the same order: the item that takes the place of
// an item of HINTS (the row before) is first tried with that item's key, which holds neither
// blanks nor "=", so that a match is the key the scan would find. Returns whether every item of
// the line was its hint's key.
bool splitItems(std::string_view text, int line, std::vector<TableItem>& items,
                const std::vector<TableItem>& hints) {
    const size_t n = text.size();
    size_t i = 0;
    bool hinted = true;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n) return hinted;
        const size_t start = i;
        const size_t k = items.size();
        std::string_view key;
        std::uint64_t print;
        if (k < hints.size() && keyAt(text, start, hints[k].key)) {
            key = text.substr(start, hints[k].key.size());
            print = hints[k].print;
            i += key.size();
        } else {
            hinted = false;
            while (i < n && text[i] != '=' && !isBlank(text[i]))
                ++i;
            if (i == start || i >= n || text[i] != '=')
                throw InputError(line + 1,
                                 quoteWord(wordAt(text, start)) + " is not a Key=Value item");
            key = text.substr(start, i - start);
            print = keyPrint(key);
        }
        ++i;  // the "="
        std::string_view value;
        if (i < n && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                throw InputError(line + 1, "the quote opened in " + quoteWord(text.substr(start)) +
                                               " is not closed");
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < n && !isBlank(text[i]))
                throw InputError(line + 1,
                                 quoteWord(wordAt(text, start)) + " is not a Key=Value item");
        } else {
            const size_t from = i;
            while (i < n && !isBlank(text[i]))
                ++i;
            value = text.substr(from, i - from);
        }
        items.push_back({key, value, print});
    }
}

}  // namespace

bool isTableLayout(const TextLines& lines) {
    for (int k = 0; k < lines.size(); ++k) {
        std::string_view text = stripControl(lines[k]);
        // SAP2000 opens its table files with "File PATH was saved on DATE at TIME".
        if (text.empty() || isComment(text) || text.starts_with("File ")) continue;
        return text.starts_with(kTableMark);
    }
    return false;
}

TableIndex::TableIndex(const TextLines& lines) {
    const int n = lines.size();
    bool open = false;
    bool continued = false;  // the line before ended with " _"
    auto close = [&](int end) {
        if (!open) return;
        tables_.back().end = end;
        open = false;
    };
    for (int k = 0; k < n; ++k) {
        std::string_view text = stripControl(lines[k]);
        if (text.starts_with(kTableMark)) {
            close(k);
            byName_[tableName(text)].push_back(int(tables_.size()));
            tables_.push_back({tableName(text), k, k + 1, k + 1, 0});
            open = true;
            continued = false;
        } else if (text.empty() || text == kEndMark) {
            close(k);
        } else if (open && (continued || !isComment(text))) {
            // Rows are counted as TableRowReader reads them: a comment is no row, but a line
            // after a continuation mark belongs to its row whatever it holds.
            if (!continued) ++tables_.back().rows;
            continued = dropContinuation(text);
        }
    }
    close(n);
}

std::vector<const TableSpan*> TableIndex::find(std::string_view name) const {
    std::vector<const TableSpan*> spans;
    auto it = byName_.find(name);
    if (it == byName_.end()) return spans;
    for (int k : it->second)
        spans.push_back(&tables_[size_t(k)]);
    return spans;
}

void TableRow::clear(int line) {
    items_.clear();
    index_.clear();
    line_ = line;
    next_ = 0;
}

void TableRow::noteKeys(size_t from, int line) {
    auto twice = [&](std::string_view key) {
        // Which of the two values counted would depend on the key asked for.
        throw InputError(line + 1, "the row gives the key " + quoteWord(key) + " twice");
    };
    for (size_t k = from; k < items_.size(); ++k) {
        const std::string_view key = items_[k].key;
        if (k < kSearched) {
            const std::uint64_t print = items_[k].print;
            for (size_t j = 0; j < k; ++j)
                if (items_[j].print == print && sameText(items_[j].key, key)) twice(key);
            continue;
        }
        if (index_.empty())
            for (size_t j = 0; j < k; ++j)
                index_.emplace(items_[j].key, j);
        if (!index_.emplace(key, k).second) twice(key);
    }
}

bool TableRowReader::next(TableRow& row) {
    while (line_ < end_ && isComment(stripControl(lines_[line_])))
        ++line_;
    if (line_ >= end_) return false;
    row.clear(line_);
    // While every key is the one the row before had in its place, the keys are distinct as
    // those were; rows long enough for an index are checked (and indexed) all the same.
    bool hinted = true;
    for (;;) {
        std::string_view text = stripControl(lines_[line_]);
        const int line = line_++;
        const bool continued = dropContinuation(text);
        const size_t before = row.items_.size();
        hinted = splitItems(text, line, row.items_, hints_) && hinted;
        if (!hinted || row.items_.size() > TableRow::kSearched) row.noteKeys(before, line);
        if (!continued || line_ >= end_) break;
    }
    if (!hinted || row.items_.size() != hints_.size()) hints_ = row.items_;
    return true;
}

}  // namespace kavrin
