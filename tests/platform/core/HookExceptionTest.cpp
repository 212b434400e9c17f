// An exception out of a behaviour's hook or callback is logged with the behaviour, its object, the
// hook and the message; that behaviour is disabled and everything else goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

namespace lh {
namespace {

// Throws from the hook it is told to (a data error, or something that is no std::exception).
class Faulty : public Behaviour {
public:
    // Must match the text that a hook passes to Maybe exactly, case included, for that hook to
    // throw.
    std::string in;
    bool plain = false;  // throw an int instead of a std::exception
    // Counted before the check in Update, so an update that throws is counted too.
    int updates = 0;
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override {
        Maybe("Start");
        // The repeating call is set up only for its own case. In the other cases no timer runs
        // that could add noise to the counts.
        if (in == "the delayed call tick")
            InvokeRepeating("tick", 0, 0.1f, [this] { Maybe("the delayed call tick"); });
    }
    void Update() override {
        ++updates;
        Maybe("Update");
    }
    void FixedUpdate() override { Maybe("FixedUpdate"); }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnTriggerEnter2D(Collider2D*) override { Maybe("OnTriggerEnter2D"); }

private:
    // Each hook passes its own name. The int is not derived from std::exception, so a handler that
    // catches only that type would let it through.
    void Maybe(const char* hook) {
        if (in != hook) return;
        if (plain) throw 42;
        throw std::runtime_error("bad data in " + in);
    }
};

class Healthy : public Behaviour {
public:
    int updates = 0, triggers = 0;
    void Update() override { ++updates; }
    void OnTriggerEnter2D(Collider2D*) override { ++triggers; }
};

// The object is made before the throw, so a test can check that a half-built scene keeps what it
// already had.
SceneRegistrar regBroken("CoreTest.Broken", [] {
    GameObject::Create("built");
    throw std::runtime_error("malformed layout");
});

class HookExceptions : public ::testing::Test {
protected:
    // Keeps only errors, each copied into a string that the fixture owns. The sink captures this,
    // so TearDown has to remove it before the fixture's members go; otherwise a later log line
    // would write to a dead vector.
    void SetUp() override {
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override { Log::RemoveSink(sink); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
    int sink = 0;
    std::vector<std::string> errors;
};

// Seven hooks, each with both kinds of exception, make 14 cases that share one engine. Each case
// therefore clears the errors and destroys its own objects.
TEST_F(HookExceptions, TheThrowingBehaviourIsLoggedAndDisabledAndTheFrameGoesOn) {
    const char* hooks[] = {
        "Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "the delayed call tick"};
    for (const char* hook : hooks) {
        for (bool plain : {false, true}) {
            SCOPED_TRACE(std::string(hook) + (plain ? ", not a std::exception" : ""));
            errors.clear();
            GameObject* g = GameObject::Create("faulty");
            Faulty* f;
            {
                // Without the scope AddComponent would run Awake and OnEnable at once, while the
                // hook name is still unset, and those two cases would throw nothing.
                BuildScope scope;  // settings first, as a scene builder sets them
                f = g->AddComponent<Faulty>();
                f->in = hook;
                f->plain = plain;
            }
            Ref<Faulty> ref = f;
            auto* healthy = GameObject::Create("healthy")->AddComponent<Healthy>();
            // Thirty frames of 1/60 s are half a second. A behaviour that stayed enabled would
            // throw from Update 30 times and from the 0.1 s call about five times, so a single
            // error also shows that the hook is not run again.
            Frames(30);
            ASSERT_EQ(errors.size(), 1u);
            // For Update this reads "exception in Update of Faulty on faulty: bad data in Update",
            // and with the int it ends in "unknown exception".
            EXPECT_EQ(errors[0], std::string("exception in ") + hook + " of Faulty on faulty: " +
                                     (plain ? "unknown exception" : std::string("bad data in ") + hook));
            // The behaviour is switched off but not destroyed, so the reference still holds.
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->enabled());
            EXPECT_EQ(healthy->updates, 30);
            DestroyImmediate(g);
            DestroyImmediate(healthy->gameObject());
        }
    }
}

TEST_F(HookExceptions, AThrowingDestroyHookStillLetsTheWholeTreeGo) {
    for (const char* hook : {"OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        errors.clear();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("faulty", parent->transform());
        // No BuildScope is needed here, because these two hooks run only once the tree is being
        // destroyed.
        child->AddComponent<Faulty>()->in = hook;
        Ref<Healthy> sibling = GameObject::Create("sibling", parent->transform())->AddComponent<Healthy>();
        Ref<GameObject> p = parent;
        Frames(1);
        // Only marks the tree; the frame that follows runs the hooks and frees the objects. The
        // sibling was made after the faulty child, so it shows that the teardown goes on past the
        // throw.
        Destroy(parent);
        Frames(1);
        EXPECT_FALSE(p);
        EXPECT_FALSE(sibling);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0],
                  std::string("exception in ") + hook + " of Faulty on faulty: bad data in " + hook);
        EXPECT_EQ(engine.ObjectCount(), 0u);
    }
}

TEST_F(HookExceptions, AThrowingContactCallbackLeavesTheOtherRecipientsTheirs) {
    GameObject* sensor = GameObject::Create("sensor");
    sensor->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("ball");
    // Both objects sit at the origin and nothing pulls the ball away, so the overlap lasts and
    // each recipient should get exactly one enter call.
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>();
    // Added before Healthy on the same object, so a loop over the components in that order that
    // ended at the throw would leave healthy at 0.
    ball->AddComponent<Faulty>()->in = "OnTriggerEnter2D";
    auto* healthy = ball->AddComponent<Healthy>();
    auto* other = sensor->AddComponent<Healthy>();
    Frames(5);
    EXPECT_EQ(healthy->triggers, 1);
    EXPECT_EQ(other->triggers, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "exception in OnTriggerEnter2D of Faulty on ball: bad data in OnTriggerEnter2D");
    EXPECT_FALSE(ball->GetComponent<Faulty>()->enabled());
}

TEST_F(HookExceptions, AThrowingTweenCompletionIsLoggedAndOtherTweensFinish) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    bool bDone = false;
    // A move of 0.1 s takes about 6 frames, so the 12 frames below leave room for both tweens to
    // end.
    Tween::LocalMove(a->transform(), {1, 0, 0}, 0.1f)->OnComplete([] {
        throw std::runtime_error("no table");
    });
    Tween::LocalMove(b->transform(), {2, 0, 0}, 0.1f)->OnComplete([&] { bDone = true; });
    Frames(12);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(b->transform()->localPosition(), (Vec3{2, 0, 0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "exception in a tween's completion callback: no table");
}

TEST_F(HookExceptions, ASceneBuilderThatThrowsLeavesWhatItBuiltAndTheProgramRunsOn) {
    GameObject::Create("kept")->AddComponent<Healthy>();
    DontDestroyOnLoad(GameObject::Find("kept"));
    // The switch happens at the end of the first of the three frames. The kept object is updated
    // before it and in both frames after it, which gives the 3 updates expected below.
    SceneManager::LoadScene("CoreTest.Broken");
    Frames(3);
    // The broken scene still becomes the active one; the load does not fall back to the scene
    // before it.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTest.Broken");
    EXPECT_NE(GameObject::Find("built"), nullptr);
    EXPECT_EQ(GameObject::Find("kept")->GetComponent<Healthy>()->updates, 3);
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"exception while building the scene CoreTest.Broken: malformed layout"}));
}

}  // namespace
}  // namespace lh
