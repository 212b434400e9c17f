// The penguin scene's sun-cloud crossing headless, with 12 dropped shapes and the drops topped up to
// 150 live ones: the frame cost over the crossing (median and 99th percentile), and the physics step of
// the engine against a bare Box2D world holding the same bodies, stepped side by side in one run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchSupport.h"
#include "core/MessageCenter.h"
#include "games/penguin/PFDarkCloudsCtrl.h"
#include "games/penguin/PFScene.h"
#include "games/penguin/PFShapeCtrl.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

// Walks every visited object and counts by exact name, so the cloud's own drops and the topped-up
// ones are counted together: both are clones of the same prefab. Returning true carries the walk
// on.
int LiveDrops() {
    int n = 0;
    GameObject::VisitAll(false, [&](const GameObject& g) {
        if (g.name() == "阳光粒子(Clone)") ++n;
        return true;
    });
    return n;
}

// Starts the crossing and, once the cloud moves, adds drops beside the cloud's own every 0.2 s (each
// living 4 s, like the cloud's), so that at least 150 are alive through the crossing.
class CrossingDriver : public Behaviour {
public:
    void Update() override {
        // The message goes out from the first Update, when BuildCrossing has finished and the
        // cloud exists. After that, Update looks for the moving cloud every frame.
        if (!started_) {
            started_ = true;
            MessageCenter::DispatchMessage("OnCreateAcidRain");
        }
        auto* cloud = GameObject::FindObjectOfType<PFDarkCloudsCtrl>();
        // topping_ latches so that InvokeRepeating is registered once; without it each frame of
        // the crossing would start another repeating timer.
        if (!topping_ && cloud && cloud->isMove()) {
            topping_ = true;
            InvokeRepeating("TopUp", 0, 0.2f, [this] { TopUp(); });
        }
    }

private:
    void TopUp() {
        auto* cloud = GameObject::FindObjectOfType<PFDarkCloudsCtrl>();
        // The timer keeps firing after the cloud stops or is gone; this check turns those calls
        // into no-ops, so the remaining drops just run out their 4 s.
        if (!cloud || !cloud->isMove()) return;
        const Vec3 at = cloud->transform()->position();
        // The target of 152 leaves a little room above 150. With 140 alive 12 are added, with 160
        // none, and with 100 only 24, the rest being left to later rounds 0.2 s apart. The cap
        // also keeps dx between -3.0 and 2.75 around the cloud.
        const int missing = std::clamp(152 - LiveDrops(), 0, 24);
        for (int i = 0; i < missing; ++i) {
            const float dx = -3.0f + 0.25f * static_cast<float>(i);
            Destroy(Prefabs::Get("阳光粒子")
                        .Instantiate(Vec3{at.x + dx, at.y + 0.6f + 0.1f * static_cast<float>(i % 3), 0}),
                    4);
        }
    }
    bool started_ = false, topping_ = false;
};

void BuildCrossing() {
    PFScene::SetupLayers();
    Camera::main().Reset();
    Camera::main().orthographicSize = PFScene::kOrthographicSize;
    GameObject* level = PFScene::BuildLevel(14);
    level->SetActive(true);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -4.2f, 0});
    // The floor gets no Rigidbody2D, so Mirror makes it a static body. Its top lies at -4.2 + 0.2
    // = -4.0 and it spans x from -9 to 9, under all 12 shapes (x from -8.0 to 7.95).
    floor->AddComponent<BoxCollider2D>()->SetSize({18, 0.4f});
    const char* kinds[] = {"PF三角形", "PF圆形", "PF木桶", "PF装鱼桶", "PF长方形"};
    for (int i = 0; i < 12; ++i) {
        const float x = -8.0f + 1.45f * static_cast<float>(i);
        GameObject* s = Prefabs::Get(kinds[i % 5]).Instantiate(Vec3{x, i % 5 == 4 ? -1.0f : -3.2f, 0});
        s->GetComponent<PFShapeCtrl>()->Whereabouts();
        // Only the control component is switched off; the object and its collider stay in the
        // scene, so the drops still hit it and Mirror still copies it.
        s->GetComponent<PFShapeCtrl>()->SetEnabled(false);
    }
    GameObject* cloud = GameObject::Create("DarkClouds");
    cloud->transform()->SetPosition({PFDarkCloudsCtrl::kStartX, PFDarkCloudsCtrl::kY, 0});
    cloud->AddComponent<PFDarkCloudsCtrl>()->_acidRain = Prefabs::Get("阳光粒子");
    GameObject::Create("CrossingDriver")->AddComponent<CrossingDriver>();
}

// Registered during static initialisation, before main, so the scene can be booted by name. The
// string must match the one given to BootHeadless below.
SceneRegistrar crossing("PenguinCrossingBench", &BuildCrossing);

// A bare Box2D world with the bodies the engine's world holds now: same shapes, poses, body types,
// masses, velocities, gravity scales, sensors and the drops' filter.
std::unique_ptr<b2World> Mirror() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    const int rain = PFScene::RainLayer();
    GameObject::VisitAll(false, [&](const GameObject& g) {
        auto* col = g.GetComponent<Collider2D>();
        if (!col || !col->enabled()) return true;
        Rigidbody2D* rb = col->attachedRigidbody();
        b2BodyDef bd;
        const Vec3 p = g.transform()->position();
        bd.position.Set(p.x, p.y);
        // The engine's angles are in degrees and Box2D's in radians: 90 becomes about 1.571. The
        // angular velocity below is converted the same way.
        bd.angle = g.transform()->rotationZ() * b2_pi / 180;
        // Without a rigidbody the b2BodyDef keeps its defaults: a static body at rest.
        if (rb) {
            bd.type = rb->bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb->bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
            bd.gravityScale = rb->gravityScale();
            const Vec2 v = rb->velocity();
            bd.linearVelocity.Set(v.x, v.y);
            bd.angularVelocity = rb->angularVelocity() * b2_pi / 180;
            bd.angularDamping = rb->angularDrag();
        }
        b2Body* body = world->CreateBody(&bd);
        const Vec3 sc = g.transform()->lossyScale();
        const ColliderShape shape = col->LocalShape();
        b2FixtureDef fd;
        fd.isSensor = col->isTrigger();
        fd.friction = col->friction();
        fd.density = 1;
        // Drops get category bit 2 and a mask of 0xFFFD, so they pass through one another but
        // still meet everything on Box2D's default category 1. Without this the bare world would
        // also solve drop-against-drop contacts.
        if (g.layer() == rain) {
            fd.filter.categoryBits = 2;
            fd.filter.maskBits = 0xFFFF & ~2;
        }
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture, which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape poly;
        if (shape.kind == ColliderShape::Kind::Circle) {
            // Box2D bodies have no scale, so it is multiplied into the geometry. fabs keeps the
            // radius positive for a mirrored object: radius 0.5 at scale -2 gives 1.0.
            circle.m_p.Set(shape.center.x * sc.x, shape.center.y * sc.y);
            circle.m_radius = shape.radius * std::fabs(sc.x);
            fd.shape = &circle;
        } else {
            std::vector<b2Vec2> pts;
            for (Vec2 q : shape.points) pts.emplace_back(q.x * sc.x, q.y * sc.y);
            // Set builds the convex hull itself, so a negative scale that reverses the order of
            // the points does no harm.
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
        }
        body->CreateFixture(&fd);
        // This has to follow CreateFixture, which recomputes the mass from the density and would
        // overwrite the value set here.
        if (rb && rb->bodyType() == RigidbodyType2D::Dynamic) {
            b2MassData md;
            body->GetMassData(&md);
            md.mass = rb->mass();
            body->SetMassData(&md);
        }
        return true;
    });
    return world;
}

// Filled once by the side-by-side run and read after the benchmark loop; they stay 0 if that run
// never happens.
double engineMedian = 0, rawMedian = 0;

void BM_PenguinCrossingFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    bench::Spread spread;
    // minLive starts far above any real count so that the first sample replaces it.
    int live = 0, minLive = 1 << 30, maxLive = 0;
    for (auto _ : state) {
        auto runner = bench::BootHeadless("penguin", "PenguinCrossingBench", 20, "");
        if (!runner) {
            state.SkipWithError("boot failed");
            return;
        }
        std::vector<double> frames;
        bool sideBySide = false;
        for (;;) {
            // Read before Step, so a frame is assigned to the window by the time at which it
            // begins.
            const double t = Time::time();
            auto t0 = Clock::now();
            const bool more = runner->Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            // The crossing proper: from 4 s after the cloud set off (the drops have built up) to its end.
            if (t > 7 && t < 13) {
                frames.push_back(ms);
                // The count walks the whole scene, so it is taken only every 30th frame, and after
                // ms has been computed, which keeps it out of the frame cost.
                if (frames.size() % 30 == 0) {
                    const int n = LiveDrops();
                    minLive = std::min(minLive, n);
                    maxLive = std::max(maxLive, n);
                }
            }
            // Runs once, on the first frame past 10 s, in the middle of the measured window,
            // outside the timed Step.
            if (!sideBySide && t > 10) {
                sideBySide = true;
                live = LiveDrops();
                // Copied right before the loop, so both worlds start from the same poses and
                // velocities.
                std::unique_ptr<b2World> raw = Mirror();
                std::vector<double> e, r;
                // The two steps alternate, so a change in machine speed affects both alike. Both
                // advance by 0.02 s, 200 times, which is 4 s of simulated time.
                for (int i = 0; i < 200; ++i) {
                    auto a = Clock::now();
                    Physics2D::Simulate(0.02f);
                    auto b = Clock::now();
                    raw->Step(0.02f, 8, 3);
                    auto c = Clock::now();
                    e.push_back(std::chrono::duration<double, std::micro>(b - a).count());
                    r.push_back(std::chrono::duration<double, std::micro>(c - b).count());
                }
                engineMedian = bench::SpreadOf(e).median;
                rawMedian = bench::SpreadOf(r).median;
            }
            if (!more) break;
        }
        spread = bench::SpreadOf(frames);
    }
    state.counters["median ms"] = spread.median;
    state.counters["p99 ms"] = spread.p99;
    state.counters["frames"] = static_cast<double>(spread.count);
    state.counters["live drops"] = live;
    state.counters["live min"] = minLive;
    state.counters["live max"] = maxLive;
    state.counters["engine step us"] = engineMedian;
    state.counters["raw step us"] = rawMedian;
    // Guards the division when the comparison was not reached and rawMedian is still 0.
    state.counters["engine/raw"] = rawMedian > 0 ? engineMedian / rawMedian : 0;
}
// One iteration is the whole 20 s scene, so the time the library reports is that of the entire
// run; the per-frame and per-step results are in the counters.
BENCHMARK(BM_PenguinCrossingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
