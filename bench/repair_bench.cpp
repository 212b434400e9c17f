// The repair scene headless: the frame cost of the example script (scripts/repair.script, the whole
// repair from the hub's routing to the comic), median and 99th percentile over the frames in which the
// repair scene is the active one, against the platform's empty-scene floor and against a scene that holds
// the same physics bodies (stand, screws, boards, a tool rubbed over its spots, basket and mount) with
// none of the game's behaviours.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "bench/FrameReport.h"
#include "games/repair/RepairScene.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

// Frame times (ms) of the frames that run with `scene` active (every frame when empty).
std::vector<double> Run(const std::string& startScene, double seconds, uint64_t seed,
                        const std::string& script, const std::string& scene) {
    std::string text;
    if (!script.empty()) {
        std::ifstream in(script);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    auto runner = bench::BootHeadless("repair", startScene, seconds, text, seed);
    if (!runner) return {};
    std::vector<double> out;
    for (;;) {
        const bool counted = scene.empty() || SceneManager::GetActiveSceneName() == scene;
        auto t0 = Clock::now();
        bool more = runner->Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (counted) out.push_back(ms);
        if (!more) break;
    }
    return out;
}

// Rubs a kinematic tool round the spots, as the sanding does, for the whole run.
class Rubber : public Behaviour {
public:
    void Update() override {
        t_ += Time::deltaTime();
        transform()->SetPosition({2.2f * std::cos(t_ * 2.0f), 0.9f + 1.2f * std::sin(t_ * 3.0f), 0});
    }

private:
    float t_ = 0;
};

void BuildPhysicsOnly() {
    auto box = [](const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(true);
        return g;
    };
    auto circle = [](const std::string& name, Vec2 pos, float r) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        c->SetIsTrigger(true);
        return g;
    };
    box("rack", RepairScene::kRackOrigin, {6, 6.6f});
    for (int i = 0; i < 8; ++i) circle("screw" + std::to_string(i), RepairScene::ScrewPos(i % 4), 0.75f);
    for (int i = 0; i < 6; ++i)
        box("board" + std::to_string(i), {-7.6f + 1.4f * static_cast<float>(i), -4}, {1.2f, 1.2f});
    for (int i = 0; i < 10; ++i)
        circle("spot" + std::to_string(i),
               {-2 + 0.45f * static_cast<float>(i), 0.9f + (i % 2 ? 0.7f : -0.7f)}, 0.41f);
    GameObject* tool = circle("tool", {6.9f, -2.7f}, 0.5f);
    tool->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    tool->AddComponent<Rubber>();
    GameObject* basket = box("basket", {6.2f, -3}, {2, 1.6f});
    basket->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    box("mount", {0, -1.3f}, {1.2f, 0.8f});
}

SceneRegistrar physicsOnly("RepairPhysicsOnly", &BuildPhysicsOnly);

// The example script beside this file's folder (LH_REPAIR_SCRIPT names another).
std::string ScriptFile() {
    if (const char* file = std::getenv("LH_REPAIR_SCRIPT")) return file;
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/scripts/repair.script";
}

void BM_RepairSessionFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("关卡选择", 66, 2, ScriptFile(), RepairScene::kName);
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_RepairSessionFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RepairPhysicsOnlyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("RepairPhysicsOnly", 30, 1, "", "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_RepairPhysicsOnlyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("PlatformSample", 10, 1, "", "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
