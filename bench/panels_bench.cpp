// The shell's panels headless: the slowest frame while each panel opens (the press and the 0.6 s of its
// slide or first showing), from the panels script, against the start screen's own frames and the first
// frames of the entrance and the hub (where the panels' pictures are loaded); and what the pop-up clock
// adds to an empty frame (the same run with LoadMoreOfUs switched off).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "shell/panels/LoadMoreOfUs.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

// The press times of the panels script that open a panel, with what they open.
const std::vector<std::pair<double, const char*>> kOpens = {
    {3, "settings"},         {5, "language"},      {7, "about"},     {10, "like us"},
    {12.8, "contact"},       {16, "list of apps"}, {16.8, "tip"},    {21, "exit"},
    {28, "hub settings"},    {30, "hub language"}, {32, "hub list"}, {34, "hub exit"},
    {190, "recommendation"},
};

std::string Script() {
    // The script beside this file's folder (the build names sources by their full path).
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" /
                     "panels.script");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_PanelOpenFrames(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<std::pair<double, double>> frames;  // game time, ms
    for (auto _ : state) {
        std::filesystem::remove_all("/tmp/lh-panels-bench");
        auto runner = bench::BootHeadless("panels", "", 192, Script());
        if (!runner) return;
        frames.clear();
        for (;;) {
            const double t = Time::unscaledTime();
            auto t0 = Clock::now();
            bool more = runner->Step();
            frames.emplace_back(t, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (!more) break;
        }
    }
    double worst = 0;
    for (const auto& [at, what] : kOpens) {
        double slowest = 0;
        for (const auto& [t, ms] : frames)
            if (t >= at - 0.01 && t < at + 0.6) slowest = std::max(slowest, ms);
        state.counters[std::string(what) + " max ms"] = slowest;
        worst = std::max(worst, slowest);
    }
    std::vector<double> start;
    for (const auto& [t, ms] : frames)
        if (t >= 1.5 && t < 2.9) start.push_back(ms);
    const bench::Spread s = bench::SpreadOf(start);
    state.counters["worst panel frame ms"] = worst;
    // Where the pictures' loading went: the frames in which the entrance and the hub start.
    double entranceStart = 0, hubStart = 0;
    for (const auto& [t, ms] : frames) {
        if (t < 0.05) entranceStart = std::max(entranceStart, ms);
        if (t >= 24.6 && t < 24.8) hubStart = std::max(hubStart, ms);
    }
    state.counters["entrance first frames max ms"] = entranceStart;
    state.counters["hub first frames max ms"] = hubStart;
    state.counters["start screen median ms"] = s.median;
    state.counters["start screen max ms"] = s.max;
}
BENCHMARK(BM_PanelOpenFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames of an empty scene with the long-lived services, the pop-up clock on or off.
std::vector<double> EmptyFrames(bool clock, double seconds) {
    auto runner = bench::BootHeadless("popups", "PlatformSample", seconds, "");
    if (!runner) return {};
    runner->Step();
    LoadMoreOfUs::Instance()->SetEnabled(clock);
    std::vector<double> out;
    for (;;) {
        auto t0 = Clock::now();
        bool more = runner->Step();
        out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (!more) break;
    }
    return out;
}

void BM_PopUpClockOnEmptyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> on, off;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {  // alternate, so drift hits both alike
            auto a = EmptyFrames(true, 10);
            auto b = EmptyFrames(false, 10);
            on.insert(on.end(), a.begin(), a.end());
            off.insert(off.end(), b.begin(), b.end());
        }
    }
    const bench::Spread a = bench::SpreadOf(on), b = bench::SpreadOf(off);
    state.counters["clock on median us"] = a.median;
    state.counters["clock off median us"] = b.median;
    state.counters["clock on p99 us"] = a.p99;
    state.counters["clock off p99 us"] = b.p99;
}
BENCHMARK(BM_PopUpClockOnEmptyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
