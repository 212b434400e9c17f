#include "platform/base/Random.h"

#include <chrono>
#include <random>

namespace lh {

namespace {
struct RandomState {
    uint64_t seed = 5489u;
    std::mt19937_64 gen{5489u};
};
RandomState& S() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}

uint64_t Random::EntropySeed() {
    uint64_t bits = 0;
    try {
        std::random_device rd;
        bits = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (const std::exception&) {
        // No entropy source: the clock still differs from run to run.
        bits = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        bits ^= bits >> 29;
        bits *= 0xbf58476d1ce4e5b9ull;
    }
    return bits & ((uint64_t{1} << 53) - 1);
}

uint64_t Random::Seed() {
    return S().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw uniform and the same on every standard library.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = S().gen();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over [0, 1] inclusive.
    uint64_t r = S().gen() >> 40;
    return static_cast<float>(static_cast<double>(r) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace lh
