/*
 * Finds the record number of a name through two indexes over one list of entries: an array indexed
 * by the value of plain decimal names, and a hash table with linear probing for the rest. Defining
 * a name first looks it up to refuse duplicates, then appends an entry and files its position in
 * one of the two. A third array leads from a record number back to its entry.
 */
#include "s2k/name_table.h"

#include "model/errors.h"
#include "model/text_file.h"

#include <functional>

namespace kavrin {

namespace {

// The value of a name that is a decimal number written the one way ("7", not "07" or "+7"),
// below 10^9; -1 for any other name.
int decimalValue(std::string_view name) {
    // Nine digits at most keep the value within an int. "0" itself passes, while "07" gives -1 and
    // so stays a different name from "7".
    if (name.empty() || name.size() > 9 || (name[0] == '0' && name.size() > 1)) return -1;
    int value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::uint64_t hashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

}  // namespace

int NameTable::entryOf(std::string_view name) const {
    const int value = decimalValue(name);
    // A miss here must go on to the hash table: "70000" defined first is hashed (the limit is then
    // 4 + 65536), and stays there even if the array later grows past it.
    if (value >= 0 && size_t(value) < byValue_.size() && byValue_[size_t(value)] != 0)
        return byValue_[size_t(value)] - 1;
    if (slots_.empty()) return -1;
    const std::uint64_t hash = hashOf(name);
    const size_t mask = slots_.size() - 1;
    // Ends at an empty slot, which exists because define() keeps at least half of the slots free.
    for (size_t k = hash & mask;; k = (k + 1) & mask) {
        const Slot& slot = slots_[k];
        if (slot.entry < 0) return -1;
        if (slot.hash == hash && sameText(entries_[size_t(slot.entry)].name, name)) return slot.entry;
    }
}

void NameTable::define(std::string_view name, int number, int line) {
    const int existing = entryOf(name);
    if (existing >= 0)
        throw InputError(line + 1, std::string(kind_) + " " + std::string(name) +
                                       " is defined twice (first on line " +
                                       std::to_string(entries_[size_t(existing)].line + 1) + ")");
    const int entry = int(entries_.size());
    entries_.push_back({name, number, line});
    if (number >= 1) {
        if (size_t(number) >= entryByNumber_.size()) entryByNumber_.resize(size_t(number) + 1, -1);
        entryByNumber_[size_t(number)] = entry;
    }

    // Values up to a few times the count stay dense; far larger ones go to the hash table.
    const int value = decimalValue(name);
    if (value >= 0 && size_t(value) < 4 * entries_.size() + 65536) {
        if (size_t(value) >= byValue_.size()) {
            size_t size = std::max(size_t(value) + 1, 2 * byValue_.size());
            // Within the room reserve() made, growing moves nothing.
            if (size_t(value) < byValue_.capacity()) size = std::min(size, byValue_.capacity());
            byValue_.resize(size, 0);
        }
        byValue_[size_t(value)] = entry + 1;
        return;
    }
    // Counts the entries found by value too, so the table is never fuller than assumed. With 64
    // slots, the 32nd entry (66 > 64), if hashed, makes it 128.
    if (2 * (entries_.size() + 1) > slots_.size())
        growSlots(std::max<size_t>(64, 4 * entries_.size()));
    insertHashed(hashOf(name), entry);
}

void NameTable::insertHashed(std::uint64_t hash, int entry) {
    const size_t mask = slots_.size() - 1;
    size_t k = hash & mask;
    while (slots_[k].entry >= 0)
        k = (k + 1) & mask;
    slots_[k] = {hash, entry};
}

void NameTable::growSlots(size_t capacity) {
    size_t size = 64;
    while (size < capacity)
        size *= 2;
    // The size stays a power of two, as the masks require. A new mask moves entries, so each is
    // inserted again from its stored hash.
    Big<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.entry >= 0) insertHashed(slot.hash, slot.entry);
}

std::string NameTable::name(int number) const {
    if (number < 1 || size_t(number) >= entryByNumber_.size()) return {};
    return std::string(entries_[size_t(entryByNumber_[size_t(number)])].name);
}

int NameTable::line(int number) const {
    return entries_[size_t(entryByNumber_[size_t(number)])].line;
}

void NameTable::reserve(int count) {
    entries_.reserve(size_t(count));
    entryByNumber_.reserve(size_t(count) + 1);
    byValue_.reserve(size_t(count) + 1);  // names 1, 2, 3, ... need no more
}

}  // namespace kavrin
