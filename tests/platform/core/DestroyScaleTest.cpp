// Destroying many objects in one frame costs time in proportion to their number: roots, children of
// one parent, behaviours with pending delayed calls and routines, all requested in the same frame.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace lh {
namespace {

int gDestroyed = 0;

// Processor time of this thread, so a busy machine (tests run in parallel) does not count.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Mortal : public Behaviour {
public:
    Routine Forever() {
        for (;;) co_await NextFrame();
    }
    void OnDestroy() override { ++gDestroyed; }
};

TEST(DestroyScale, HundredThousandObjectsGoInOneFrameWithinTheBound) {
    constexpr int kRoots = 50000;
    constexpr int kChildren = 50000;
    Engine engine;
    gDestroyed = 0;
    GameObject* parent = GameObject::Create("parent");
    std::vector<Ref<GameObject>> all;
    all.reserve(kRoots + kChildren);
    for (int i = 0; i < kRoots + kChildren; ++i) {
        GameObject* g = GameObject::Create("o", i < kRoots ? nullptr : parent->transform());
        auto* m = g->AddComponent<Mortal>();
        if (i % 10 == 0) m->Invoke("later", 100.0f, [] {});
        if (i % 10 == 5) m->StartCoroutine(m->Forever());
        all.emplace_back(g);
    }
    GameObject* survivor = GameObject::Create("survivor", parent->transform());
    engine.Frame();

    const double t0 = ThreadSeconds();
    for (auto& r : all) Destroy(r.get());  // every object on its own, children one by one
    engine.Frame();
    const double seconds = ThreadSeconds() - t0;
    RecordProperty("destroy_seconds", std::to_string(seconds));

    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(gDestroyed, kRoots + kChildren);
    for (auto& r : all) ASSERT_FALSE(r);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0), survivor->transform());
    EXPECT_EQ(engine.Roots().size(), 1u);
    EXPECT_EQ(engine.ObjectCount(), 2u);
    engine.Frame();  // the survivors go on; the dead ones' routines and calls are swept
    EXPECT_EQ(GameObject::Find("survivor"), survivor);
    EXPECT_EQ(engine.RoutineCount(), 0);
    EXPECT_EQ(engine.InvokeCount(), 0);
}

}  // namespace
}  // namespace lh
