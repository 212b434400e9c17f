#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"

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

}  // namespace
}  // namespace lh
