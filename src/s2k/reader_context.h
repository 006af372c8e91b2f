// What every block reader of the importer works with: the file's lines, where its blocks are,
// the model being built, and the warnings collected so far. Also the word conversions that turn
// a bad number into an error naming the file line.
#pragma once

#include "model/model.h"
#include "model/text_file.h"
#include "model/tokenizer.h"
#include "s2k/block_index.h"

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavrin {

// The readers run one after the other; a reader may split its block over several threads with
// forLineRanges(), which hands each of them the context as const. What a thread may touch is
// then plain from the types: it reads the lines, the blocks, the lookups and the model, and
// writes only the records of its own range and a warning list of its own.
class ReaderContext {
public:
    ReaderContext(const TextLines& lines, Model& model, std::vector<std::string>& warnings)
        : S2K_LINES(lines), blocks(lines), model_(model), warnings_(warnings) {}

    const TextLines& S2K_LINES;
    const BlockIndex blocks;

    // Lookups by name: exact and case-sensitive, the highest-numbered record wins, 0 when none.
    // Filled by the readers of the named tables.
    std::unordered_map<std::string_view, int> materialByName;
    std::unordered_map<std::string_view, int> sectionByName;
    std::unordered_map<std::string_view, int> areaSectionByName;

    // The model being built.
    Model& model() { return model_; }
    const Model& model() const { return model_; }

    // Word conversions; LINE is the 0-based index of the line the word came from.
    int toInt(std::string_view word, int line) const;
    double toReal(std::string_view word, int line) const;

    // A joint number that must name a node of the model.
    int toNode(std::string_view word, int line) const;
    void checkNode(int node, int line) const;

    [[noreturn]] void fail(int line, std::string message) const;
    void warn(int line, const std::string& message);

    // Runs READ over the lines [first, end) of a block, split into consecutive ranges that large
    // blocks read on several threads at once (model/parallel.h). READ gets the context as const,
    // its range and a warning list of its own; the lists are added to the warnings in line
    // order. When ranges fail, the error of the first failing range (the earliest bad line, as
    // each range stops at its first) is rethrown. READ writes only records of its own range.
    using LineRangeReader = std::function<void(const ReaderContext& ctx, int lo, int hi,
                                               std::vector<std::string>& warnings)>;
    void forLineRanges(int first, int end, const LineRangeReader& read);

private:
    Model& model_;
    std::vector<std::string>& warnings_;
};

// "line L: MESSAGE" for the 0-based line index LINE.
std::string lineMessage(int line, const std::string& message);

// Objects are numbered by the order of their lines, whatever label a line carries as its first
// word. This notes the first line of a block whose label is not its number (from ranges read on
// several threads), so that one warning can say that references mean positions.
class LabelCheck {
public:
    // Line LINE (0-based) holds object number POSITION, labelled WORDS[1].
    void see(const Words5& words, int line, int position);
    // Warns once, at the first line whose label differs, naming the KIND ("joint") and what
    // refers to these objects by number.
    void warn(ReaderContext& ctx, const std::string& kind, int firstLine,
              const std::string& referredToBy) const;

private:
    std::atomic<int> firstLine_{std::numeric_limits<int>::max()};
};

// Builds a name lookup over records 1..count of TABLE; later records win.
template <class Record>
std::unordered_map<std::string_view, int> nameLookup(const Table<Record>& table) {
    std::unordered_map<std::string_view, int> lookup;
    lookup.reserve(size_t(table.count()));
    for (int k = 1; k <= table.count(); ++k)
        lookup[table[k].NAME] = k;
    return lookup;
}

inline int lookupName(const std::unordered_map<std::string_view, int>& lookup,
                      std::string_view name) {
    auto it = lookup.find(name);
    return it == lookup.end() ? 0 : it->second;
}

// The block readers, in the order the importer runs them. GET_UNITS reads the length unit of the
// SYSTEM block, which the coordinates and the section starting values depend on.
void GET_UNITS(ReaderContext& ctx);
void GET_NODE(ReaderContext& ctx);
void GET_DIAPH(ReaderContext& ctx);
void GET_FIX(ReaderContext& ctx);
void GET_MASS(ReaderContext& ctx);
void GET_MAT(ReaderContext& ctx);
void GET_SECTION(ReaderContext& ctx);
void GET_AREASEC(ReaderContext& ctx);
void GET_FRAME(ReaderContext& ctx);
void GET_SHELL(ReaderContext& ctx);
void GET_SOLID(ReaderContext& ctx);
void GET_LOAD(ReaderContext& ctx);
void GET_RIGID(ReaderContext& ctx);
// SAP2000 lists a floor's joints and has no master joint: a diaphragm whose last joint (the master
// GET_DIAPH takes) is a frame, shell or solid end gets a master node of its own, appended after
// the joints at the floor's centre of mass (diaphragmCentre()), and every listed joint is a slave.
void addDiaphragmMasters(ReaderContext& ctx);

}  // namespace kavrin
