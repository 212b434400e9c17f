// The entrance and the hub headless: the frame cost of a scripted visit (cartoon, skip, start screen,
// start button, loading, the hub's call, confirm, board, transform and flight), median and 99th
// percentile per scene, against the platform's empty-scene floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

constexpr const char* kScript =
    "3.0 click btnSkip\n"
    "5.0 click btnStart\n"
    "11.5 click \"确定按钮\"\n";

// One scripted visit; frame times (ms) by the scene active in that frame.
std::map<std::string, std::vector<double>> Visit(const std::string& startScene, double seconds) {
    auto runner = bench::BootHeadless("hub", startScene, seconds, startScene.empty() ? kScript : "");
    if (!runner) return {};
    std::map<std::string, std::vector<double>> out;
    for (;;) {
        const std::string scene = SceneManager::GetActiveSceneName();
        auto t0 = Clock::now();
        bool more = runner->Step();
        out[scene].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!more) break;
    }
    return out;
}

void BM_HubVisitFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::map<std::string, std::vector<double>> frames;
    for (auto _ : state) frames = Visit("", 17);
    for (const char* scene : {"游戏入口", "关卡选择", "SceneLoading"}) {
        const bench::Spread f = bench::SpreadOf(frames[scene]);
        state.counters[std::string(scene) + " median ms"] = f.median;
        state.counters[std::string(scene) + " p99 ms"] = f.p99;
    }
}
BENCHMARK(BM_HubVisitFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::map<std::string, std::vector<double>> frames;
    for (auto _ : state) frames = Visit("PlatformSample", 5);
    const bench::Spread f = bench::SpreadOf(frames["PlatformSample"]);
    state.counters["median ms"] = f.median;
    state.counters["p99 ms"] = f.p99;
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
