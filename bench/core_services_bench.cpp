// Core services: bus dispatch against a plain loop over std::function doing the same calls, the voice
// sequencer's creation with every clip of the asset folder, and the frame cost of a routed scene change
// apart from the loading scene's counted frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/VoiceManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/automation/Runner.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;

// A listener doing a little work with the message, as a game's handler does.
struct Counter {
    long sum = 0;
    void OnMsg(const MessageEntity* me) { sum += me->Value ? (*me->Value)[0].AsInt() : 1; }
};

void BM_BusDispatch(benchmark::State& state) {
    MessageCenter::ClearMsgListener();
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (auto& c : counters) MessageCenter::AddMsgListener("PlayerAnim", Listen(&c, &Counter::OnMsg));
    MessageEntity me({}, 1);
    for (auto _ : state) {
        MessageCenter::DispatchMessage("PlayerAnim", me);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().sum);
    MessageCenter::ClearMsgListener();
}
BENCHMARK(BM_BusDispatch)->Arg(1)->Arg(10)->Arg(100);

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const MessageEntity*)>> fns;
    for (auto& c : counters) fns.emplace_back([p = &c](const MessageEntity* m) { p->OnMsg(m); });
    MessageEntity me({}, 1);
    for (auto _ : state) {
        for (auto& f : fns) f(&me);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().sum);
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

// One headless run over the given asset folder (the built one by default).
struct HeadlessRun {
    HeadlessRun() {
        Options o;
        o.headless = true;
        o.hasSeed = true;
        o.seed = 1;
        o.lang = "zh";
        o.dataDir = "/tmp/lh-core-bench";
        // The built asset folder, or another one named by LH_BENCH_ASSETS.
        if (const char* dir = std::getenv("LH_BENCH_ASSETS")) o.assetDir = dir;
        runner = std::make_unique<Runner>(o);
        std::string err;
        if (runner->Boot(err) != 0) std::fprintf(stderr, "boot failed: %s\n", err.c_str());
    }
    std::unique_ptr<Runner> runner;
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Arg 0: headless (lengths only); arg 1: with a sound device (SDL's dummy driver), so every clip is
// decoded into device samples at creation.
void BM_VoiceManagerCreation(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    if (state.range(0) == 1) setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        HeadlessRun run;
        if (state.range(0) == 1) {
            AudioMixer::Close();
            if (!AudioMixer::Open(false)) {
                state.SkipWithError("no sound device");
                break;
            }
        }
        AudioClips::Clear();
        auto t0 = Clock::now();
        GameObject* go = GameObject::Create("VoiceManager");
        go->AddComponent<VoiceManager>();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        state.counters["clips"] = static_cast<double>(VoiceManager::Instance()->ClipCount());
    }
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_VoiceManagerCreation)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A target with a few hundred objects in a small hierarchy.
SceneRegistrar benchScene("BenchTarget", [] {
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::Create("group" + std::to_string(i));
        for (int k = 0; k < 10; ++k) GameObject::Create("item" + std::to_string(k), g->transform());
    }
});
SceneRegistrar benchStart("BenchStart", [] { GameObject::Create("start"); });

// Frame time of a routed change from the call to the target's first frame, minus the loading scene's
// counted frames (the frames in which the loaded target waits for its turn).
void BM_RoutedSceneChange(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        HeadlessRun run;
        SceneManager::StartFirstScene("BenchStart");
        for (int i = 0; i < 3; ++i) run.runner->Step();
        double total = 0, counted = 0;
        auto t0 = Clock::now();
        SingletonNormal<SceneMgr>::Instance()->LoadNextScene("BenchTarget");
        total += Ms(Clock::now() - t0);
        bool ready = false;
        int frames = 0;
        while (SceneManager::GetActiveSceneName() != "BenchTarget" && frames < 400) {
            auto f0 = Clock::now();
            run.runner->Step();
            double ms = Ms(Clock::now() - f0);
            total += ms;
            ++frames;
            // The frame after the background load became ready starts the 100 counted frames.
            if (ready && SceneManager::GetActiveSceneName() == "SceneLoading") counted += ms;
            ready = ready || frames >= 2;
        }
        auto f0 = Clock::now();
        run.runner->Step();  // the target's first frame (its Start hooks)
        total += Ms(Clock::now() - f0);
        // The last loading frame (the one that allows the switch and builds the target) is not a counted one.
        state.SetIterationTime((total - counted) / 1000.0);
        state.counters["frames"] = frames;
    }
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RoutedSceneChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Side by side in one run: rounds of bus dispatches and of plain loops alternate, and the fastest round
// of each stands for it (the least disturbed by other work on the machine).
double DispatchRatio(int listeners) {
    MessageCenter::ClearMsgListener();
    std::vector<Counter> bus(static_cast<size_t>(listeners)), plain(static_cast<size_t>(listeners));
    for (auto& c : bus) MessageCenter::AddMsgListener("PlayerAnim", Listen(&c, &Counter::OnMsg));
    std::vector<std::function<void(const MessageEntity*)>> fns;
    for (auto& c : plain) fns.emplace_back([p = &c](const MessageEntity* m) { p->OnMsg(m); });
    MessageEntity me({}, 1);
    const int calls = 200000 / listeners + 1000;
    double bestBus = 1e30, bestLoop = 1e30;
    for (int round = 0; round < 40; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) {
            MessageCenter::DispatchMessage("PlayerAnim", me);
            benchmark::ClobberMemory();
        }
        auto t1 = Clock::now();
        for (int i = 0; i < calls; ++i) {
            for (auto& f : fns) f(&me);
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        bestBus = std::min(bestBus, Ms(t1 - t0));
        bestLoop = std::min(bestLoop, Ms(t2 - t1));
    }
    benchmark::DoNotOptimize(bus.front().sum + plain.front().sum);
    MessageCenter::ClearMsgListener();
    std::printf("dispatch to %3d listener(s): %7.1f ns, plain loop %7.1f ns: %.2fx\n", listeners,
                bestBus * 1e6 / calls, bestLoop * 1e6 / calls, bestBus / bestLoop);
    return bestBus / bestLoop;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int n : {1, 10, 100}) DispatchRatio(n);
    benchmark::Shutdown();
    return 0;
}
