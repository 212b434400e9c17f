// The hub's two stories headless, each driven by its example script from the hub: the frame cost of
// the scenes "寻找失物", "厨房" and "疏通管道", median and 99th percentile, against the platform's
// empty-scene floor and against a scene holding the same physics bodies (the buttons, the largest
// drawing's cells and the restart button) with the same point queries and none of the stories'
// behaviours.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(LH_BENCH_SOURCE_DIR) + "/scripts/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Session {
    std::map<std::string, std::vector<double>> frames;  // ms, by the scene active in the frame
    int comics = 0;  // "PLAY_GAMEOVER_ANIM" seen (the script played through)
};

// One run from `startScene` (the hub for the stories) with the script and the seed that draws the story.
Session Play(const std::string& startScene, double seconds, const std::string& script, uint64_t seed) {
    Session s;
    auto runner = bench::BootHeadless("stories", startScene, seconds, script);
    if (!runner) return s;
    // The hub draws its story order in its first frame, so the seed still decides it here.
    Random::InitState(seed);
    const int sink = Log::AddSink([&s](LogLevel, std::string_view text) {
        if (text == "完成寻找失物关卡" || text == "完成一笔画关卡") ++s.comics;
    });
    for (;;) {
        const std::string scene = SceneManager::GetActiveSceneName();
        auto t0 = Clock::now();
        const bool more = runner->Step();
        s.frames[scene].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!more) break;
    }
    Log::RemoveSink(sink);
    return s;
}

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& frames) {
    const bench::Spread f = bench::SpreadOf(frames);
    state.counters[prefix + "median ms"] = f.median;
    state.counters[prefix + "p99 ms"] = f.p99;
    state.counters[prefix + "frames"] = static_cast<double>(f.count);
}

void BM_FindItemScriptFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Session s;
    for (auto _ : state) s = Play("关卡选择", 50, ReadScript("find-item.script"), 3);
    Report(state, "", s.frames["寻找失物"]);
    state.counters["story ends"] = s.comics;
}
BENCHMARK(BM_FindItemScriptFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_KitchenScriptFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Session s;
    for (auto _ : state) s = Play("关卡选择", 45, ReadScript("kitchen.script"), 5);
    Report(state, "kitchen ", s.frames["厨房"]);
    Report(state, "pipes ", s.frames["疏通管道"]);
    state.counters["story ends"] = s.comics;
}
BENCHMARK(BM_KitchenScriptFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bodies of the stories without their behaviours: two round buttons, a 4 x 4 grid of cells and the
// restart button, and two point queries a frame (the press and the hold of a stroke).
class Prober : public Behaviour {
public:
    void Update() override {
        const float x = -2.7f + 2.0f * static_cast<float>(n_++ % 4);
        hits_ += Physics2D::OverlapPoint({x, 0.2f}) != nullptr;
        hits_ += Physics2D::OverlapPoint({2.3f, -3.3f}) != nullptr;
    }

private:
    int n_ = 0;
    int hits_ = 0;
};

void BuildStoryBodies() {
    for (float x : {2.3f, 4.9f}) {
        GameObject* b = GameObject::Create("button");
        b->transform()->SetPosition({x, -3.3f, 0});
        b->AddComponent<CircleCollider2D>()->SetRadius(0.85f);
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            GameObject* cell = GameObject::Create("cell");
            cell->transform()->SetPosition(
                {-2.7f + 2.0f * static_cast<float>(c), -2.8f + 2.0f * static_cast<float>(r), 0});
            cell->AddComponent<BoxCollider2D>()->SetSize({1.9f, 1.9f});
        }
    GameObject* restart = GameObject::Create("restart");
    restart->transform()->SetPosition({6.9f, -3.6f, 0});
    restart->AddComponent<BoxCollider2D>()->SetSize({2.4f, 2.4f});
    GameObject::Create("Prober")->AddComponent<Prober>();
}

SceneRegistrar storyBodies("StoriesPhysicsOnly", &BuildStoryBodies);

void BM_StoriesPhysicsOnlyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Session s;
    for (auto _ : state) s = Play("StoriesPhysicsOnly", 20, "", 1);
    Report(state, "", s.frames["StoriesPhysicsOnly"]);
}
BENCHMARK(BM_StoriesPhysicsOnlyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Session s;
    for (auto _ : state) s = Play("PlatformSample", 20, "", 1);
    Report(state, "", s.frames["PlatformSample"]);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
