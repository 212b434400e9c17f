#pragma once
// The one random source of the program. Integer ranges exclude the upper bound; float ranges include it.
#include <cstdint>

namespace lh {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static uint64_t Seed();
};

}  // namespace lh
