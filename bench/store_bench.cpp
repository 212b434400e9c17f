// Settings store costs: one write (its own transaction in the WAL file) and one read (from memory).
// Each benchmark times every operation itself and reports the median and 99th percentile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/store/Prefs.h"

namespace lh {
namespace {

struct TempStore {
    TempStore() {
        char tmpl[] = "/tmp/lh-store-bench-XXXXXX";
        // mkdtemp fills in the X's in place, so the template has to be a writable array.
        dir = mkdtemp(tmpl);
        Prefs::Open(dir + "/settings.db");
    }
    ~TempStore() {
        // The store closes before its directory goes, so no database file is removed while still
        // open.
        Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

template <typename F>
void Timed(benchmark::State& state, F&& op) {
    std::vector<double> ns;
    // Room for 65536 samples: the 5000 writes never regrow it. The 200000 reads do, but push_back
    // runs after t1, so no sample includes the copying.
    ns.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op(i++);
        auto t1 = std::chrono::steady_clock::now();
        ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    const bench::Spread spread = bench::SpreadOf(std::move(ns));
    state.counters["median_us"] = spread.median / 1000.0;
    state.counters["p99_us"] = spread.p99 / 1000.0;
}

void BM_PrefsWriteInt(benchmark::State& state) {
    TempStore store;
    // Keys repeat every 64 calls: i = 64 writes Level0 again, now with 64, so later writes replace
    // a key with a new value. Building the key is timed too.
    Timed(state, [](int i) { Prefs::SetInt("Level" + std::to_string(i % 64), i); });
}
BENCHMARK(BM_PrefsWriteInt)->Iterations(5000);

void BM_PrefsWriteString(benchmark::State& state) {
    TempStore store;
    Timed(state, [](int i) {
        Prefs::SetString("Name" + std::to_string(i % 64), "小明的进度 " + std::to_string(i));
    });
}
BENCHMARK(BM_PrefsWriteString)->Iterations(5000);

void BM_PrefsRead(benchmark::State& state) {
    TempStore store;
    // Keys are built and stored before timing, so a sample holds the lookup without string
    // building, and the -1 default is not expected.
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        keys.push_back("Level" + std::to_string(i));
        Prefs::SetInt(keys.back(), i);
    }
    int sum = 0;
    Timed(state, [&](int i) { sum += Prefs::GetInt(keys[static_cast<size_t>(i % 200)], -1); });
    // Using the sum keeps the compiler from dropping the reads.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PrefsRead)->Iterations(200000);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
