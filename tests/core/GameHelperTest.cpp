/*
 * Checks that RandomTheNum(n) returns each number from 0 to n-1 exactly once, and that a
 * one-element request leaves the seeded random sequence where it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/GameHelper.h"
#include "platform/base/Random.h"

namespace lh {
namespace {

TEST(RandomTheNum, PermutationOfTheRange) {
    for (int n : {0, 1, 2, 12}) {
        auto a = GameHelper::RandomTheNum(n);
        std::vector<int> want(static_cast<size_t>(n));
        std::iota(want.begin(), want.end(), 0);
        // Sorting undoes the shuffle: 1,0 and 0,1 both become 0,1.
        std::sort(a.begin(), a.end());
        EXPECT_EQ(a, want) << n;
    }
    // Lengths 0 and 1 draw nothing from the random source.
    Random::InitState(7);
    GameHelper::RandomTheNum(1);
    int next = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), next);
}

}  // namespace
}  // namespace lh
