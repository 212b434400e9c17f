// Engine core costs: the empty-scene frame floor, and the cost per live item per frame of tweens,
// routines and delayed calls. Each benchmark times every frame itself (a headless frame runner) and
// reports the median and 99th percentile frame, and the median frame divided by the item count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace lh {
namespace {

class FrameRunner {
public:
    explicit FrameRunner(Engine& e) : engine_(e) {}
    void Warm(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Frame();
    }
    void Run(benchmark::State& state, double items) {
        samples_.clear();
        samples_.reserve(1 << 16);
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            engine_.Frame();
            auto t1 = std::chrono::steady_clock::now();
            samples_.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        }
        const bench::Spread spread = bench::SpreadOf(samples_);
        state.counters["median_us"] = spread.median / 1000.0;
        state.counters["p99_us"] = spread.p99 / 1000.0;
        if (items > 0) state.counters["ns_per_item"] = spread.median / items;
    }

private:
    Engine& engine_;
    std::vector<double> samples_;
};

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    FrameRunner run(engine);
    run.Warm(60);
    run.Run(state, 0);
}
BENCHMARK(BM_EmptyFrame)->MinTime(1.0);

void BM_Tweens(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine engine;
    // The targets hang under a few parents: tearing down 100,000 root objects costs the engine time
    // proportional to the square of the root count (each root is erased from the front of the list).
    std::vector<GameObject*> parents;
    for (int i = 0; i < 100; ++i) parents.push_back(GameObject::Create("group"));
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("t", parents[static_cast<size_t>(i % 100)]->transform());
        Tween::LocalMove(g->transform(), {1, 2, 0}, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    }
    FrameRunner run(engine);
    run.Warm(2);
    run.Run(state, n);
}
BENCHMARK(BM_Tweens)->Arg(10)->Arg(1000)->Arg(100000);

// The memory floor of the same work: a plain loop that checks each target's life token and writes
// an eased local position into the same objects, as tight as it can be written. Per-tween figures near
// this one are bound by memory, not by the tween engine.
void BM_TweenFloor(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 100; ++i) parents.push_back(GameObject::Create("group"));
    struct Item {
        Transform* t;
        const LifeToken* life;
        Vec3 from, to;
    };
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("t", parents[static_cast<size_t>(i % 100)]->transform());
        items.push_back({g->transform(), g->Life().get(), g->transform()->localPosition(), {1, 2, 0}});
    }
    std::vector<double> samples;
    double elapsed = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        elapsed += 1.0 / 60.0;
        double phase = std::fmod(elapsed, 2.0);
        float s = static_cast<float>(phase < 1 ? phase : 2 - phase);
        float e = 1 - (1 - s) * (1 - s);  // out-quad
        for (auto& it : items)
            if (it.life->alive) it.t->SetLocalPosition(Vec3::Lerp(it.from, it.to, e));
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    const double median = bench::SpreadOf(std::move(samples)).median;
    state.counters["median_us"] = median / 1000.0;
    state.counters["ns_per_item"] = median / n;
}
BENCHMARK(BM_TweenFloor)->Arg(10)->Arg(1000)->Arg(100000);

class Owner : public Behaviour {
public:
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
};

void BM_Routines(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine engine;
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    for (int i = 0; i < n; ++i) owner->StartCoroutine(owner->EveryFrame());
    FrameRunner run(engine);
    run.Warm(2);
    run.Run(state, n);
}
BENCHMARK(BM_Routines)->Arg(10)->Arg(1000)->Arg(100000);

// Delayed calls waiting for their time (the common case) and repeating calls due every frame.
void BM_DelayedCalls(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const bool firing = state.range(1) != 0;
    Engine engine;
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        if (firing)
            owner->InvokeRepeating("tick", 0, 0, [&calls] { ++calls; });
        else
            owner->Invoke("later", 1e6f, [&calls] { ++calls; });
    }
    FrameRunner run(engine);
    run.Warm(2);
    run.Run(state, n);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DelayedCalls)->ArgsProduct({{10, 1000, 100000}, {0, 1}});

// The hook loops: behaviours with Update, FixedUpdate and LateUpdate, spread over a few parents.
class Ticker : public Behaviour {
public:
    int n = 0;
    void Update() override { ++n; }
    void FixedUpdate() override { ++n; }
    void LateUpdate() override { ++n; }
};

void BM_BehaviourHooks(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 100; ++i) parents.push_back(GameObject::Create("group"));
    for (int i = 0; i < n; ++i)
        GameObject::Create("b", parents[static_cast<size_t>(i % 100)]->transform())->AddComponent<Ticker>();
    FrameRunner run(engine);
    run.Warm(2);
    run.Run(state, n);
}
BENCHMARK(BM_BehaviourHooks)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
