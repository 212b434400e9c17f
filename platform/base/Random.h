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
    // A fresh seed from the system's entropy (a run without --seed), below 2^53 so that it reads back
    // exactly from JSON and is short enough to type.
    static uint64_t EntropySeed();
};

}  // namespace lh
