// The seeded generator: repeatable per seed, and its ranges keep to their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "platform/core/Random.h"

namespace pb {
namespace {

TEST(RandomTest, SeedFixesTheDraws) {
    // Pinned so that a change of algorithm or mapping is noticed: saved runs depend on them.
    Random r(42);
    std::vector<float> reals;
    std::vector<int> ints;
    for (int i = 0; i < 3; ++i) reals.push_back(r.range(3.5f, 5.0f));
    for (int i = 0; i < 5; ++i) ints.push_back(r.range(0, 6));
    EXPECT_EQ(reals, (std::vector<float>{4.63273335f, 4.45854712f, 4.6282177f}));
    EXPECT_EQ(ints, (std::vector<int>{0, 5, 2, 4, 0}));

    r.reseed(42);
    EXPECT_EQ(r.range(3.5f, 5.0f), reals[0]);
    Random other(43);
    EXPECT_NE(other.range(3.5f, 5.0f), reals[0]);
}

TEST(RandomTest, RealsStayWithinBothBounds) {
    Random r(7);
    for (auto [lo, hi] : {std::pair{3.5f, 5.0f}, {-1.0f, 1.0f}, {5.0f, 3.5f}, {2.0f, 2.0f}, {0.0f, 1e-7f}}) {
        float seenLo = INFINITY, seenHi = -INFINITY;
        for (int i = 0; i < 20000; ++i) {
            const float v = r.range(lo, hi);
            ASSERT_GE(v, std::min(lo, hi)) << lo << ".." << hi;
            ASSERT_LE(v, std::max(lo, hi)) << lo << ".." << hi;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws spread over the whole range.
        const float span = std::abs(hi - lo);
        EXPECT_LE(seenLo - std::min(lo, hi), span * 0.01f) << lo << ".." << hi;
        EXPECT_LE(std::max(lo, hi) - seenHi, span * 0.01f) << lo << ".." << hi;
    }
}

TEST(RandomTest, IntegersExcludeTheUpperBound) {
    Random r(7);
    for (auto [lo, hi] : {std::pair{0, 6}, {-3, 3}, {1, 2}, {-5, -1}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(lo, hi));
        std::set<int> all;
        for (int v = lo; v < hi; ++v) all.insert(v);
        EXPECT_EQ(seen, all) << lo << ".." << hi;
    }
    // An empty range gives its bound; a reversed one includes the first bound, not the second.
    EXPECT_EQ(r.range(5, 5), 5);
    std::set<int> reversed;
    for (int i = 0; i < 2000; ++i) reversed.insert(r.range(3, -3));
    EXPECT_EQ(reversed, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    // The widest range does not overflow.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

}  // namespace
}  // namespace pb
