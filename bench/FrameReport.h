#pragma once
// The counters a session benchmark reports from its frame times: median, 99th percentile and count.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"

namespace lh::bench {

inline void ReportFrames(benchmark::State& state, const std::vector<double>& frames) {
    const Spread f = SpreadOf(frames);
    state.counters["median ms"] = f.median;
    state.counters["p99 ms"] = f.p99;
    state.counters["frames"] = static_cast<double>(f.count);
}

}  // namespace lh::bench
