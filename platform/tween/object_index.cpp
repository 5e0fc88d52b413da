#include "platform/tween/object_index.h"

namespace eng {

// Fibonacci hashing: ids are consecutive, and multiplying spreads them over
// the table's top bits.
size_t ObjectIndex::home(uint64_t id) const { return size_t((id * 0x9E3779B97F4A7C15ull) >> shift_); }

uint32_t ObjectIndex::find(uint64_t id) const {
    if (table_.empty()) return kNone;
    const size_t mask = table_.size() - 1;
    for (size_t i = home(id);; i = (i + 1) & mask) {
        if (table_[i].id == id) return table_[i].value;
        if (table_[i].id == 0) return kNone;
    }
}

void ObjectIndex::set(uint64_t id, uint32_t value) {
    if ((size_ + 1) * 2 > table_.size()) grow();
    const size_t mask = table_.size() - 1;
    for (size_t i = home(id);; i = (i + 1) & mask) {
        if (table_[i].id == id) {
            table_[i].value = value;
            return;
        }
        if (table_[i].id == 0) {
            table_[i] = {id, value};
            ++size_;
            return;
        }
    }
}

void ObjectIndex::erase(uint64_t id) {
    if (table_.empty()) return;
    const size_t mask = table_.size() - 1;
    size_t hole = home(id);
    while (table_[hole].id != id) {
        if (table_[hole].id == 0) return;
        hole = (hole + 1) & mask;
    }
    // Close the gap: later entries of the same run move back into it unless
    // their home lies after the gap, so every entry stays reachable from its home.
    for (size_t j = (hole + 1) & mask; table_[j].id != 0; j = (j + 1) & mask) {
        size_t h = home(table_[j].id);
        bool stays = hole < j ? (h > hole && h <= j) : (h > hole || h <= j);
        if (stays) continue;
        table_[hole] = table_[j];
        hole = j;
    }
    table_[hole] = {};
    --size_;
}

void ObjectIndex::grow() {
    std::vector<Entry> old;
    old.swap(table_);
    size_t n = old.empty() ? 64 : old.size() * 2;
    table_.assign(n, Entry{});
    shift_ = 64;
    for (size_t s = n; s > 1; s >>= 1) --shift_;
    size_ = 0;
    for (const Entry& e : old)
        if (e.id != 0) set(e.id, e.value);
}

}  // namespace eng
