// The names of one kind of object in a table-layout file (joints, frames, materials, ...) and the
// numbers of their records. Names are texts ("A12" as well as "12"), numbered in order of
// appearance; a large model refers to them a million times, so finding one is a single probe.
#pragma once

#include "model/big_memory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

class NameTable {
public:
    // KIND names one object in messages ("joint"), TABLE the table that defines them.
    NameTable(const char* kind, const char* table) : kind_(kind), table_(table) {}

    const char* kind() const { return kind_; }
    const char* table() const { return table_; }

    // The number of NAME; 0 when no row defined it (or defined it without a record).
    int find(std::string_view name) const { return lookup(name).value_or(0); }
    bool defines(std::string_view name) const { return entryOf(name) >= 0; }
    // The number of NAME, as find() gives it, or nothing when no row defined NAME: one probe
    // where defines() and find() make two.
    std::optional<int> lookup(std::string_view name) const {
        const int entry = entryOf(name);
        if (entry < 0) return std::nullopt;
        return entries_[size_t(entry)].number;
    }

    // Defines NAME, on 0-based line LINE, as record NUMBER (0 for an object that has no record).
    // NAME must stay valid as long as the table. Throws InputError when a row defined NAME before.
    void define(std::string_view name, int number, int line);

    // The name of record NUMBER, as the file writes it.
    std::string name(int number) const;
    // The 0-based line of the row that defined record NUMBER.
    int line(int number) const;

    // Makes room for COUNT names.
    void reserve(int count);

private:
    struct Entry {
        std::string_view name;
        int number;
        int line;
    };
    struct Slot {
        std::uint64_t hash = 0;
        int entry = -1;  // -1: empty
    };

    int entryOf(std::string_view name) const;
    void insertHashed(std::uint64_t hash, int entry);
    void growSlots(size_t capacity);

    const char* kind_;
    const char* table_;
    // A model of 200,000 frames makes these megabytes long: they live in big memory.
    template <class T>
    using Big = std::vector<T, BigAllocator<T>>;
    Big<Entry> entries_;
    Big<int> entryByNumber_;
    // Most files name their objects 1, 2, 3, ...: such names are found by their value (entry + 1,
    // 0 none), every other name in the open-addressing hash table.
    Big<int> byValue_;
    Big<Slot> slots_;
};

}  // namespace kavrin
