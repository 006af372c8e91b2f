// The table layout of the S2K files that SAP2000 writes since version 7 (`.s2k`, `.$2k`):
//
//   File C:\Models\frame.$2k was saved on 3/14/12 at 10:21:05
//
//   TABLE:  "JOINT COORDINATES"
//      Joint=A1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0
//      Joint=A2   CoordSys=GLOBAL   CoordType=Cartesian   XorR=6   Y=0   Z=0   _
//         GlobalX=6   GlobalY=0   GlobalZ=0
//
//   END TABLE DATA
//
// A table starts at its `TABLE:  "NAME"` line; every following line is a row of Key=Value items
// separated by blanks (a value with blanks is quoted), continued on the next line when it ends
// with " _". A table ends at a blank line, the next TABLE: line or END TABLE DATA. Lines before
// the first table and lines starting with "$" are comments.
#pragma once

#include "model/text_file.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavrin {

// Whether LINES are in the table layout: the first line that is not blank, not a "$" comment and
// not SAP2000's "File ... was saved on ..." note starts with "TABLE:".
bool isTableLayout(const TextLines& lines);

// A number that differs for keys that differ in length, in their first or in their last bytes
// (RelDistA, RelDistB): rows are searched by comparing these, the texts only when they agree.
inline std::uint64_t keyPrint(std::string_view key) {
    const size_t n = key.size();
    const char* p = key.data();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + n - 8, 8);
    } else if (n >= 4) {  // the first and the last four bytes, overlapping
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        head = first | std::uint64_t(last) << 32;
    } else {
        for (size_t k = 0; k < n; ++k)
            head |= std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
    }
    return head ^ (tail * 0x9E3779B97F4A7C15u) ^ (std::uint64_t(n) << 56);
}

// One Key=Value item; the views point into the file's lines.
struct TableItem {
    std::string_view key;
    std::string_view value;
    std::uint64_t print = 0;  // keyPrint(key)
};

// One row of a table: its items in order and the 0-based line it starts on. A row names each
// key once.
class TableRow {
public:
    int line() const { return line_; }
    const std::vector<TableItem>& items() const { return items_; }

    // The value of KEY, or nullptr when the row leaves KEY out. Keys are matched by name.
    const std::string_view* find(std::string_view key) const {
        if (!index_.empty()) {
            auto it = index_.find(key);
            return it == index_.end() ? nullptr : &items_[it->second].value;
        }
        // Readers mostly ask for the keys in the order the rows list them: the search starts
        // after the key found last, and that item is tried first as it stands.
        const size_t n = items_.size();
        if (next_ < n && sameText(items_[next_].key, key)) {
            const size_t at = next_;
            next_ = at + 1 == n ? 0 : at + 1;
            return &items_[at].value;
        }
        const std::uint64_t print = keyPrint(key);
        for (size_t k = 0, at = next_; k < n; ++k, at = at + 1 == n ? 0 : at + 1) {
            if (items_[at].print != print || !sameText(items_[at].key, key)) continue;
            next_ = at + 1 == n ? 0 : at + 1;
            return &items_[at].value;
        }
        return nullptr;
    }

private:
    friend class TableRowReader;
    // Rows of up to this many items are searched; longer ones (areas of many corners) get an
    // index, so that no look-up costs more than a few steps whatever the order of the keys.
    static constexpr size_t kSearched = 16;

    void clear(int line);
    // Checks the keys of the items from FROM on against those before them. Throws InputError
    // (LINE, 0-based) for a key the row already gave.
    void noteKeys(size_t from, int line);

    std::vector<TableItem> items_;
    std::unordered_map<std::string_view, size_t> index_;  // key -> item, for long rows only
    int line_ = 0;
    mutable size_t next_ = 0;
};

// One table of the file: its name, its lines [first, end), 0-based, and the number of its rows.
struct TableSpan {
    std::string_view name;
    int header = 0;
    int first = 0;
    int end = 0;
    int rows = 0;
};

// Where the tables of a file are, found in one pass over its lines.
class TableIndex {
public:
    explicit TableIndex(const TextLines& lines);

    // Every table in file order.
    const std::vector<TableSpan>& tables() const { return tables_; }
    // The tables called NAME, in file order (a name may occur more than once); none when absent.
    std::vector<const TableSpan*> find(std::string_view name) const;

private:
    std::vector<TableSpan> tables_;
    std::unordered_map<std::string_view, std::vector<int>> byName_;
};

// Reads the rows of one table one after the other. Throws InputError (1-based line) for a word
// that is not a Key=Value item and for a quote that is not closed.
class TableRowReader {
public:
    TableRowReader(const TextLines& lines, const TableSpan& span)
        : lines_(lines), line_(span.first), end_(span.end) {}

    // Reads the next row into ROW; false when the table has no more rows.
    bool next(TableRow& row);

private:
    const TextLines& lines_;
    int line_;
    int end_;
    std::vector<TableItem> hints_;  // the items of the row read last
};

}  // namespace kavrin
