// The traffic mini-game headless with N cars and 10 pedestrians on screen: the frame cost, median and
// 99th percentile, at 10, 30 and 100 cars, against the platform's empty-scene floor and against a
// scene holding the same bodies (a dynamic body with a body box and a sensor box a car, one box a
// pedestrian) moved by a bare mover with none of the game's behaviours.
//
// The cars drive right in ten rows at 0.3 units a second (they stay on screen for the run) with their
// front sensors off; the layout's walls, light and spawners are taken away and the pedestrians walk
// down through the rows without meeting the cars, back to the top when they leave the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "bench/FrameReport.h"
#include "games/traffic/StopCarLevelPlayer.h"
#include "games/traffic/StopCarPlaceOfBirth.h"
#include "games/traffic/StopCarTargetCar.h"
#include "games/traffic/StopCarTrafficLight.h"
#include "games/traffic/TrafficScene.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

constexpr int kPedestrians = 10;
constexpr float kCarSpeed = 0.3f;
constexpr double kSeconds = 10;
int gCars = 30;  // cars of the physics-only scene

// Row r (0..9), column c of n: spread over the screen, 1 unit between rows and at least 1.95 units
// (a car and a little) between the cars of a row; ten a row reach a little past the screen's edges.
Vec2 CarSpot(int i, int n) {
    const int perRow = (n + 9) / 10;
    const int r = i % 10, c = i / 10;
    const float span = std::max(17.0f, 1.95f * static_cast<float>(perRow)),
                step = span / static_cast<float>(perRow);
    return {-span / 2 + step * (static_cast<float>(c) + 0.5f), -4.5f + static_cast<float>(r)};
}

Vec2 PedestrianSpot(int i) {
    return {-7.6f + 1.7f * static_cast<float>(i), 5.0f - 1.0f * static_cast<float>(i)};
}

// Back to the top once off the bottom of the screen.
class Recycle : public Behaviour {
public:
    void Update() override {
        Vec3 p = transform()->position();
        if (p.y < -5.5f) transform()->SetPosition({p.x, 5.5f, p.z});
    }
};

// The bare mover of the physics-only scene: along the object's up vector.
class Mover : public Behaviour {
public:
    float speed = 0;
    void Update() override {
        const Vec2 up = transform()->up();
        transform()->Translate(Vec3{up.x, up.y, 0} * (speed * Time::deltaTime()));
    }
};

Rigidbody2D* Body(GameObject* go, float drag) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetDrag(drag);
    return rb;
}

void SeparatePedestrians() {
    Physics2D::IgnoreLayerCollision(TrafficScene::PlayerLayer(), TrafficScene::CarLayer());
}

void BuildPhysicsOnly() {
    TrafficScene::SetupLayers();
    SeparatePedestrians();
    Camera::main().Reset();
    Camera::main().orthographicSize = TrafficScene::kOrthographicSize;
    for (int i = 0; i < gCars; ++i) {
        GameObject* car = GameObject::Create("Car");
        car->SetLayer(TrafficScene::CarLayer());
        const Vec2 p = CarSpot(i, gCars);
        car->transform()->SetPosition({p.x, p.y, 0});
        car->transform()->SetRotationZ(-90);
        Body(car, 8);
        car->AddComponent<BoxCollider2D>()->SetSize({0.86f, 1.7f});
        auto* sensor = car->AddComponent<BoxCollider2D>();
        sensor->SetSize({0.6f, 0.8f});
        sensor->SetOffset({0, 1.25f});
        sensor->SetIsTrigger(true);
        sensor->SetEnabled(false);
        car->AddComponent<Mover>()->speed = kCarSpeed;
    }
    for (int i = 0; i < kPedestrians; ++i) {
        GameObject* p = GameObject::Create("Pedestrian");
        p->SetLayer(TrafficScene::PlayerLayer());
        const Vec2 at = PedestrianSpot(i);
        p->transform()->SetPosition({at.x, at.y, 0});
        p->transform()->SetRotationZ(180);  // its up vector points down the screen
        Body(p, 10);
        auto* box = p->AddComponent<BoxCollider2D>();
        box->SetSize({0.6f, 0.9f});
        box->SetOffset({0, -0.45f});
        p->AddComponent<Mover>()->speed = StopCarLevelPlayer::kWalkSpeed;
        p->AddComponent<Recycle>();
    }
}

SceneRegistrar physicsOnly("TrafficPhysicsOnly", &BuildPhysicsOnly);
// The floor: a scene with nothing in it.
SceneRegistrar empty("TrafficBenchEmpty", [] { Camera::main().Reset(); });

// Takes the layout's traffic, walls and light away (they are gone after the next frame).
void ClearLayout() {
    SeparatePedestrians();
    for (auto* s : GameObject::FindObjectsOfType<StopCarPlaceOfBirth>()) Destroy(s->gameObject());
    for (auto* c : GameObject::FindObjectsOfType<StopCarTargetCar>()) Destroy(c->gameObject());
    for (auto* p : GameObject::FindObjectsOfType<StopCarLevelPlayer>()) Destroy(p->gameObject());
    for (auto* l : GameObject::FindObjectsOfType<StopCarTrafficLight>()) Destroy(l->gameObject());
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Wall")) Destroy(w);
}

// `cars` cars in rows and the bench's pedestrians.
void Populate(int cars) {
    for (int i = 0; i < cars; ++i) {
        GameObject* go =
            Prefabs::Get(TrafficScene::CarTemplate(1 + i % TrafficScene::kCarModels)).Instantiate();
        const Vec2 p = CarSpot(i, cars);
        go->transform()->SetRotationZ(-90);
        go->transform()->SetPosition({p.x, p.y, 0});
        go->GetComponent<StopCarTargetCar>()->SetSpeed(kCarSpeed);
    }
    for (int i = 0; i < kPedestrians; ++i)
        TrafficScene::BuildPedestrian(nullptr, PedestrianSpot(i))->AddComponent<Recycle>();
}

size_t objects = 0;
size_t carsAtEnd = 0;
float timeScaleAtEnd = 1;  // 0 would mean a crash stopped the game

std::vector<double> Run(const std::string& scene, int cars) {
    auto runner = bench::BootHeadless("traffic", scene, kSeconds + 1, "");
    if (!runner) return {};
    runner->Step();
    if (cars > 0) {
        ClearLayout();
        runner->Step();
        Populate(cars);
    }
    std::vector<double> out;
    for (int frame = 0;; ++frame) {
        auto t0 = Clock::now();
        bool more = runner->Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (frame == 60) objects = runner->engine().ObjectCount();
        if (frame >= 60) out.push_back(ms);  // the first second settles (starts, first contacts)
        if (!more) break;
    }
    carsAtEnd = GameObject::FindObjectsOfType<StopCarTargetCar>().size();
    timeScaleAtEnd = Time::timeScale();
    return out;
}

void Report(benchmark::State& state, const std::vector<double>& frames) {
    bench::ReportFrames(state, frames);
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_TrafficFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run(TrafficScene::kMiniGame, static_cast<int>(state.range(0)));
    Report(state, frames);
    state.counters["cars at end"] = static_cast<double>(carsAtEnd);
    state.counters["time scale"] = timeScaleAtEnd;
}
BENCHMARK(BM_TrafficFrame)->Arg(10)->Arg(30)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TrafficPhysicsOnlyFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    gCars = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) frames = Run("TrafficPhysicsOnly", 0);
    Report(state, frames);
}
BENCHMARK(BM_TrafficPhysicsOnlyFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> frames;
    for (auto _ : state) frames = Run("TrafficBenchEmpty", 0);
    Report(state, frames);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
