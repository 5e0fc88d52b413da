// The id-to-slot table the tweens find their object's chain through: many
// ids added and removed in mixed order must read back exactly as a plain
// map of the same operations does (removal moves entries in the table).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/tween/object_index.h"

namespace {

TEST(ObjectIndex, AgreesWithAMapThroughMixedAddsAndRemovals) {
    eng::ObjectIndex index;
    std::map<uint64_t, uint32_t> truth;
    std::mt19937 rng(7);
    // Ids in a narrow range, so the same ones come and go many times and
    // runs of neighbours form in the table.
    std::uniform_int_distribution<uint64_t> id(1, 3000);
    for (int step = 0; step < 200000; ++step) {
        uint64_t k = id(rng);
        if (rng() % 3 == 0) {
            index.erase(k);
            truth.erase(k);
        } else {
            index.set(k, uint32_t(step));
            truth[k] = uint32_t(step);
        }
    }
    ASSERT_EQ(index.size(), truth.size());
    for (uint64_t k = 1; k <= 3000; ++k) {
        auto it = truth.find(k);
        EXPECT_EQ(index.find(k), it == truth.end() ? eng::ObjectIndex::kNone : it->second) << "id " << k;
    }
}

}  // namespace
