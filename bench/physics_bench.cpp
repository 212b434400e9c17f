// 200 dynamic bodies (boxes and circles) dropped as a grid onto static platforms, stepped 600 times
// (12 s of game time: falling, piling, settling). The engine's step (transform sync, solver,
// write-back to the transforms, contact bookkeeping) is compared with a bare Box2D loop holding the
// same bodies. Each step is timed on its own; the counters give the median step in microseconds.
//
// BM_DestroyInOneFrame: n dynamic boxes resting on floors, half of them inside trigger zones, all
// destroyed in one frame. The destroy frame runs with time scale 0, so it holds no step of the n
// bodies and times only their removal (exits included); the frame after it is timed on its own.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kBodies = 200;
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;

struct Platform {
    float x, y, w, h;
};
const Platform kPlatforms[] = {{0, -8, 30, 1}, {-6, -4, 6, 0.5f}, {6, -4, 6, 0.5f}, {0, -1, 5, 0.5f}};

struct Drop {
    float x, y;
    bool circle;
};
std::vector<Drop> Drops() {
    std::vector<Drop> d;
    for (int i = 0; i < kBodies; ++i) {
        const int col = i % 20, row = i / 20;
        d.push_back({-9.5f + col * 1.0f + (row % 2) * 0.25f, 2.0f + row * 1.0f, i % 2 == 1});
    }
    return d;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double g_engineMedian = 0, g_rawMedian = 0;

template <typename StepFn>
void TimeSteps(benchmark::State& state, StepFn step, double& median) {
    std::vector<double> samples;
    samples.reserve(kSteps);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        step();
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        samples.push_back(s);
        state.SetIterationTime(s);
    }
    median = Median(samples);
    state.counters["median_us"] = median * 1e6;
}

void BM_EngineStep(benchmark::State& state) {
    lh::Engine engine;
    for (const Platform& p : kPlatforms) {
        lh::GameObject* g = lh::GameObject::Create("platform");
        g->transform()->SetPosition({p.x, p.y});
        g->AddComponent<lh::BoxCollider2D>()->SetSize({p.w, p.h});
    }
    for (const Drop& d : Drops()) {
        lh::GameObject* g = lh::GameObject::Create("body");
        g->transform()->SetPosition({d.x, d.y});
        g->AddComponent<lh::Rigidbody2D>();
        if (d.circle)
            g->AddComponent<lh::CircleCollider2D>()->SetRadius(0.2f);
        else
            g->AddComponent<lh::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
    lh::Physics2D::SyncTransforms();
    TimeSteps(
        state, [] { lh::Physics2D::Simulate(kStep); }, g_engineMedian);
}

void BM_RawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    for (const Platform& p : kPlatforms) {
        b2BodyDef bd;
        bd.position = {p.x, p.y};
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape s;
        s.SetAsBox(p.w / 2, p.h / 2);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    }
    for (const Drop& d : Drops()) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {d.x, d.y};
        bd.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&bd);
        b2CircleShape c;
        c.m_radius = 0.2f;
        b2PolygonShape s;
        s.SetAsBox(0.2f, 0.2f);
        b2FixtureDef fd;
        fd.shape = d.circle ? static_cast<const b2Shape*>(&c) : &s;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        b2MassData md;  // the same unit mass the engine gives every body
        b->GetMassData(&md);
        md.I /= md.mass;
        md.mass = 1;
        b->SetMassData(&md);
    }
    TimeSteps(
        state, [&] { world.Step(kStep, 8, 3); }, g_rawMedian);
}

// Floors of 200 boxes each, laid out in a grid; a trigger zone covers the left half of every floor.
void BuildRestingBoxes(int n, std::vector<lh::Ref<lh::GameObject>>& boxes) {
    constexpr int kPerFloor = 200;
    const int floors = (n + kPerFloor - 1) / kPerFloor;
    for (int f = 0; f < floors; ++f) {
        const float x0 = static_cast<float>(f % 16) * 210.0f, y0 = static_cast<float>(f / 16) * 5.0f;
        lh::GameObject* floor = lh::GameObject::Create("floor");
        floor->transform()->SetPosition({x0 + kPerFloor / 2.0f, y0});
        floor->AddComponent<lh::BoxCollider2D>()->SetSize({kPerFloor, 1});
        lh::GameObject* zone = lh::GameObject::Create("zone");
        zone->transform()->SetPosition({x0 + kPerFloor / 4.0f, y0 + 1});
        auto* trigger = zone->AddComponent<lh::BoxCollider2D>();
        trigger->SetSize({kPerFloor / 2.0f, 1});
        trigger->SetIsTrigger(true);
        for (int i = 0; i < kPerFloor && static_cast<int>(boxes.size()) < n; ++i) {
            lh::GameObject* g = lh::GameObject::Create("box");
            g->transform()->SetPosition({x0 + static_cast<float>(i) + 0.5f, y0 + 0.75f});
            g->AddComponent<lh::Rigidbody2D>();
            g->AddComponent<lh::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            boxes.emplace_back(g);
        }
    }
}

void BM_DestroyInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double destroyMs = 0, nextMs = 0;
    for (auto _ : state) {
        lh::Engine engine;
        std::vector<lh::Ref<lh::GameObject>> boxes;
        boxes.reserve(n);
        BuildRestingBoxes(n, boxes);
        for (int i = 0; i < 6; ++i) engine.Frame();  // contacts begin and are reported
        lh::Time::SetTimeScale(0);
        auto t0 = std::chrono::steady_clock::now();
        for (auto& b : boxes) lh::Destroy(b.get());
        engine.Frame();
        auto t1 = std::chrono::steady_clock::now();
        lh::Time::SetTimeScale(1);
        for (int i = 0; i < 2; ++i) engine.Frame();  // at least one step over what is left
        auto t2 = std::chrono::steady_clock::now();
        const double d = std::chrono::duration<double>(t1 - t0).count();
        destroyMs += d * 1e3;
        nextMs += std::chrono::duration<double>(t2 - t1).count() * 1e3;
        state.SetIterationTime(d);
    }
    state.counters["destroy_ms"] = destroyMs / static_cast<double>(state.iterations());
    state.counters["next_frames_ms"] = nextMs / static_cast<double>(state.iterations());
}

BENCHMARK(BM_EngineStep)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyInOneFrame)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyInOneFrame)->Arg(50000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_engineMedian > 0 && g_rawMedian > 0)
        std::printf("median step: engine %.1f us, bare Box2D %.1f us, ratio %.3f\n", g_engineMedian * 1e6,
                    g_rawMedian * 1e6, g_engineMedian / g_rawMedian);
    return 0;
}
