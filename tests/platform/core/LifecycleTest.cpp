#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"

namespace lh {
namespace {

std::vector<std::string> gLog;

class Recorder : public Behaviour {
public:
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }

private:
    void Rec(const char* hook) { gLog.push_back(gameObject()->name() + "." + hook); }
};

// Makes an object with a recorder in the middle of a frame.
class Spawner : public Behaviour {
public:
    int atFrame = 0;
    void Update() override {
        if (Time::frameCount() == atFrame) GameObject::Create("spawned")->AddComponent<Recorder>();
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Engine engine;
    std::vector<std::string> Take() { return std::exchange(gLog, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    a->SetActive(false);
    engine.Frame();
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
    Destroy(a);
    EXPECT_EQ(Take(), Lines{});  // deferred to the end of the frame
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, StartWaitsForTheNextFrameWhenMadeDuringUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>()->atFrame = 1;
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"spawned.Awake", "spawned.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeWakesAtItsEnd) {
    {
        BuildScope scope;
        GameObject::Create("a")->AddComponent<Recorder>();
        GameObject::Create("b")->AddComponent<Recorder>();
        EXPECT_EQ(Take(), Lines{});
    }
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndTakesChildrenAlong) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Ref<GameObject> p = parent, c = child;
    Ref<Recorder> rec = child->AddComponent<Recorder>();
    engine.Frame();
    Take();
    Destroy(parent);
    EXPECT_TRUE(p && c && rec);  // still there until the end of the frame
    engine.Frame();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(rec);
    EXPECT_EQ(Take(), (Lines{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);

    // After a delay: at the end of the frame in which it falls due.
    Ref<GameObject> later = GameObject::Create("later");
    const int64_t from = engine.FrameIndex();
    Destroy(later.get(), 0.3f);
    while (engine.FrameIndex() < from + 18) engine.Frame();
    EXPECT_TRUE(later);
    engine.Frame();
    EXPECT_FALSE(later);

    // A component alone.
    GameObject* g = GameObject::Create("g");
    Ref<Recorder> r = g->AddComponent<Recorder>();
    Destroy(r.get());
    engine.Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, FindSeesActiveObjectsChildLookupSeesAll) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    GameObject* deep = GameObject::Create("deep", hidden->transform());
    hidden->SetTag("Player");
    deep->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("deep"), deep);
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);  // inactive through its parent
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(root->transform()->Find("hidden"), hidden->transform());
    EXPECT_EQ(root->transform()->Find("hidden/deep"), deep->transform());
    EXPECT_EQ(root->transform()->GetChild(0), hidden->transform());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
}

// Destroy hooks that make objects under their dying object, or destroy their own object at once.
class Unruly : public Behaviour {
public:
    bool makeChild = false, destroySelf = false;
    void OnDestroy() override {
        if (makeChild) GameObject::Create("late", transform())->AddComponent<Recorder>();
        if (destroySelf) DestroyImmediate(gameObject());
    }
};

TEST_F(Lifecycle, DestroyHooksThatMakeOrDestroyObjectsLeaveNothingBehind) {
    GameObject* keep = GameObject::Create("keep");
    for (int how = 0; how < 2; ++how) {
        GameObject* root = GameObject::Create("root");
        GameObject* mid = GameObject::Create("mid", root->transform());
        auto* u = mid->AddComponent<Unruly>();
        u->makeChild = how == 0;
        u->destroySelf = how == 1;
        Ref<GameObject> r = root, m = mid;
        engine.Frame();
        Take();
        Destroy(root);
        engine.Frame();
        EXPECT_FALSE(r);
        EXPECT_FALSE(m);
        if (how == 0) {
            EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
        }
        EXPECT_EQ(engine.ObjectCount(), 1u);
        EXPECT_EQ(engine.Roots(), (std::vector<GameObject*>{keep}));
    }
}

// ---- behaviours made while the start pass runs ----

// Puts its object at its place in Start, as a launched ball does; counts the triggers it meets.
class Placer : public Behaviour {
public:
    Vec3 place{10, 10, 0};
    int triggers = 0;
    void Start() override {
        transform()->SetPosition(place);
        gLog.push_back(gameObject()->name() + ".Start");
    }
    void FixedUpdate() override { gLog.push_back(gameObject()->name() + ".FixedUpdate"); }
    void OnTriggerEnter2D(Collider2D* /*other*/) override { ++triggers; }
};

// Makes a ball from a template in its Start, as a game's manager does.
class BallMaker : public Behaviour {
public:
    Ref<Placer> made;
    void Start() override {
        gLog.push_back("maker.Start");
        GameObject* g = Prefab("Ball", [] {
                            GameObject* b = GameObject::Create("ball");  // made at the world origin
                            auto* rb = b->AddComponent<Rigidbody2D>();
                            rb->SetGravityScale(0);
                            b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
                            b->AddComponent<Placer>();
                            return b;
                        }).Instantiate();
        made = g->GetComponent<Placer>();
    }
};

TEST_F(Lifecycle, TemplateMadeInStartIsPlacedByItsOwnStartBeforeAnyPhysicsStep) {
    auto* hoop = GameObject::Create("hoop");  // a trigger at the world origin
    hoop->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    hoop->GetComponent<BoxCollider2D>()->SetSize({2, 2});
    engine.Frame();  // 1/60 s: no fixed step yet; the next frame has one
    Take();
    auto* maker = GameObject::Create("maker")->AddComponent<BallMaker>();
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"maker.Start", "ball(Clone).Start", "ball(Clone).FixedUpdate"}));
    for (int i = 0; i < 30; ++i) engine.Frame();
    ASSERT_TRUE(maker->made);
    EXPECT_EQ(maker->made->triggers, 0);
    EXPECT_EQ(maker->made->transform()->position(), (Vec3{10, 10, 0}));
}

// Starts each behaviour it makes (or wakes) in its own Start.
class Chain : public Behaviour {
public:
    int depth = 0;
    GameObject* wake = nullptr;  // an inactive object to activate
    void Start() override {
        gLog.push_back(gameObject()->name() + ".Start");
        if (wake) wake->SetActive(true);
        if (depth > 0) {
            auto* next = GameObject::Create("chain" + std::to_string(depth - 1))->AddComponent<Chain>();
            next->depth = depth - 1;
        }
    }
    void Update() override { gLog.push_back(gameObject()->name() + ".Update"); }
};

TEST_F(Lifecycle, StartPassStartsWhatStartHooksMakeOrWakeInRoundsWithABound) {
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // A sleeper listed before the chain, woken by the chain's last Start: started in the same pass.
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Chain>();
    auto* head = GameObject::Create("chain2")->AddComponent<Chain>();
    head->depth = 2;
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"chain2.Start", "chain1.Start", "chain0.Start", "chain2.Update", "chain1.Update",
                             "chain0.Update"}));
    GameObject::Create("waker")->AddComponent<Chain>()->wake = sleeper;
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"waker.Start", "sleeper.Start", "sleeper.Update", "chain2.Update",
                             "chain1.Update", "chain0.Update", "waker.Update"}));
    EXPECT_TRUE(warnings.empty());

    // A start hook that makes another of itself for ever: the pass stops at the bound, says so, and
    // the rest start in the next frames.
    auto* endless = GameObject::Create("endless")->AddComponent<Chain>();
    endless->depth = 1000000;
    engine.Frame();
    const Lines started = Take();
    EXPECT_EQ(std::count_if(started.begin(), started.end(),
                            [](const std::string& l) { return l.ends_with(".Start"); }),
              Engine::kMaxStartRounds);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("64 rounds"), std::string::npos) << warnings[0];
    engine.Frame();
    EXPECT_EQ(warnings.size(), 2u);
    Log::RemoveSink(sink);
}

}  // namespace
}  // namespace lh
