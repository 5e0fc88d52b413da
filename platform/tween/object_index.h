#pragma once
// A map from object id to a small number (a pool slot), in one flat table:
// open addressing with linear probing, so lookups touch one or two cache
// lines and adding or removing a key never allocates once the table has
// grown. Id 0 marks an empty entry; object ids start at 1.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// Object id to pool slot, in one flat table.
class ObjectIndex {
public:
    static constexpr uint32_t kNone = 0xffffffffu;

    /// The value of that id; kNone when absent.
    uint32_t find(uint64_t id) const;
    /// Sets the id's value.
    void set(uint64_t id, uint32_t value);
    /// Forgets the id.
    void erase(uint64_t id);
    /// Ids held.
    size_t size() const { return size_; }

private:
    struct Entry {
        uint64_t id = 0;
        uint32_t value = kNone;
    };
    size_t home(uint64_t id) const;
    void grow();

    std::vector<Entry> table_;  // a power of two long, at most half full
    size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace eng
