// The character game headless: the frame cost of the example script (the lesson, level 2 won with a
// wrong tap, level 3 lost by the clock), median and 99th percentile, against the platform's
// empty-scene floor; and the frames that build a 24-cell page, cell by cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "bench/FrameReport.h"
#include "games/characters/ModificationsManager.h"
#include "platform/base/Log.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

std::string ExampleScript() {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    std::ifstream in(here.parent_path() / "scripts" / "characters.script");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Frame times of a run; `building` gets those of the frames in which page cells were made.
std::vector<double> Run(const std::string& name, const std::string& scene, double seconds,
                        const std::string& script, std::vector<double>* building = nullptr) {
    // A new player every run: no progress left from the last one.
    std::filesystem::remove_all("/tmp/lh-" + name + "-bench");
    auto runner = bench::BootHeadless(name, scene, seconds, script);
    if (!runner) return {};
    std::vector<double> out;
    for (;;) {
        const ModificationsManager* mgr = ModificationsManager::Instance();
        const size_t cells = mgr ? mgr->fontList().size() : 0;
        auto t0 = Clock::now();
        bool more = runner->Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        out.push_back(ms);
        mgr = ModificationsManager::Instance();
        if (building && mgr && mgr->fontList().size() > cells) building->push_back(ms);
        if (!more) break;
    }
    return out;
}

void BM_CharactersScriptFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("characters", "汉字找茬", 34, ExampleScript());
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_CharactersScriptFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The scene standing still on its first hint panel (no page): what the screen around the page costs.
void BM_CharactersIdleFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("characters-idle", "汉字找茬", 10, "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_CharactersIdleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Level 20: 24 cells, each made in its own frame 0.05 s apart.
void BM_CharactersBuild24CellPage(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> building;
    for (auto _ : state) {
        building.clear();
        Run("characters-page", "汉字找茬", 7,
            "0 pref int ModiLevelIndex 20\n0 pref int ModiErrorFont 6\n1.0 click tips\n", &building);
    }
    state.counters["cell frames"] = static_cast<double>(building.size());
    state.counters["max ms"] = building.empty() ? 0 : *std::max_element(building.begin(), building.end());
    state.counters["median ms"] = bench::SpreadOf(building).median;
}
BENCHMARK(BM_CharactersBuild24CellPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("characters-empty", "PlatformSample", 10, "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
