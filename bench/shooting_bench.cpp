// The shooting scene headless: the frame cost of a scripted session of throws, median and 99th
// percentile, against the platform's empty-scene floor and against a scene holding the same physics
// bodies (court, basket, one ball thrown again and again) with none of the game's behaviours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "bench/FrameReport.h"
#include "games/shooting/ShootingScene.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

size_t objects = 0;  // scene objects one second into the last run

// A throw every 3 s: press right of the launch point, drag up and to the right, let go.
std::string Session(double seconds) {
    const Vec2 bp = ShootingScene::kBallPoint;
    std::ostringstream s;
    s << "1.6 click btnStart\n";
    for (double t = 2.0; t + 3 < seconds; t += 3.0) {
        const int k = static_cast<int>(t) % 4;
        const float dx = 1.0f + 0.5f * static_cast<float>(k), dy = 4.0f + 0.4f * static_cast<float>(k);
        char b[256];
        std::snprintf(b, sizeof b, "%.3f down world %.2f %.2f\n", t, bp.x + 0.6, bp.y + 0.02);
        s << b;
        for (int i = 1; i <= 6; ++i) {
            std::snprintf(b, sizeof b, "%.3f move world %.2f %.2f\n", t + i / 60.0, bp.x + 0.6 + dx * i / 6,
                          bp.y + 0.02 + dy * i / 6);
            s << b;
        }
        std::snprintf(b, sizeof b, "%.3f up world %.2f %.2f\n", t + 7 / 60.0, bp.x + 0.6 + dx,
                      bp.y + 0.02 + dy);
        s << b;
    }
    return s.str();
}

std::vector<double> Run(const std::string& startScene, double seconds, const std::string& script) {
    auto runner = bench::BootHeadless("shooting", startScene, seconds, script);
    if (!runner) return {};
    std::vector<double> out;
    objects = 0;
    for (;;) {
        if (out.size() == 60) objects = runner->engine().ObjectCount();
        auto t0 = Clock::now();
        bool more = runner->Step();
        out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!more) break;
    }
    return out;
}

// The same bodies as the court, without any game behaviour: throws the ball again every 3 s.
class Rethrow : public Behaviour {
public:
    void Start() override { Throw(); }
    void Update() override {
        elapsed_ += Time::deltaTime();
        if (elapsed_ > 3) Throw();
    }

private:
    void Throw() {
        elapsed_ = 0;
        auto* rb = gameObject()->GetComponent<Rigidbody2D>();
        transform()->SetPosition({ShootingScene::kBallPoint.x, ShootingScene::kBallPoint.y, 0});
        rb->SetVelocity({5 + static_cast<float>(n_++ % 4), 14});
        rb->SetAngularVelocity(360);
    }
    float elapsed_ = 0;
    int n_ = 0;
};

void BuildPhysicsOnly() {
    ShootingScene::SetupLayers();
    auto box = [](const char* name, Vec2 pos, Vec2 size, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
    };
    const float floor = ShootingScene::kFloorTop;
    box("Floor", {0, floor - 1.5f}, {14, 3}, false);
    box("Ground", {0, floor + 0.2f}, {14, 0.4f}, true);
    box("WallLeft", {-6, 0}, {1, 40}, false);
    box("WallRight", {6, 0}, {1, 40}, false);
    box("WallEdgeLeft", {-5.45f, 0}, {0.2f, 40}, true);
    box("WallEdgeRight", {5.45f, 0}, {0.2f, 40}, true);
    GameObject* prop = GameObject::Create("Bumper");
    prop->transform()->SetPosition({4.3f, floor, 0});
    prop->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    // The basket template with its behaviours' colliders (its behaviours only listen for contacts).
    Prefabs::Get("Basket").Instantiate(Vec3{1.5f, 1, 0});
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(ShootingScene::BallLayer());
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(2);
    ball->AddComponent<CircleCollider2D>()->SetRadius(ShootingScene::kBallRadius);
    ball->AddComponent<Rethrow>();
}

SceneRegistrar physicsOnly("ShootingPhysicsOnly", &BuildPhysicsOnly);

void BM_ShootingSessionFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run(ShootingScene::kName, 40, Session(40));
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_ShootingSessionFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The scene standing still (goal panel open, no throws): what the scene's objects cost by themselves.
void BM_ShootingIdleFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run(ShootingScene::kName, 10, "");
    bench::ReportFrames(state, frames);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ShootingIdleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShootingPhysicsOnlyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("ShootingPhysicsOnly", 40, "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_ShootingPhysicsOnlyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("PlatformSample", 10, "");
    bench::ReportFrames(state, frames);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
