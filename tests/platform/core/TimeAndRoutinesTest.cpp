/*
 * Checks the clocks behind delayed calls, fixed steps and coroutines, and what ends a coroutine
 * early. A behaviour that counts each kind of tick is run for an exact number of 1/60 s frames,
 * and the counts are compared with worked-out values while time is stopped or the object is
 * inactive. Other behaviours stop their own routines from inside, or are stopped or destroyed
 * while waiting, to show that no routine is left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"

namespace lh {
namespace {

class Clocks : public Behaviour {
public:
    int updates = 0, fixedSteps = 0, waits = 0, realWaits = 0, frames = 0, invokes = 0;
    float lastDelta = -1;
    // Awake runs inside AddComponent, so all these clocks start before the first frame.
    void Awake() override {
        StartCoroutine(Waiting());
        StartCoroutine(WaitingRealtime());
        StartCoroutine(EveryFrame());
        InvokeRepeating("tick", 0.1f, 0.1f, [this] { ++invokes; });
    }
    void Update() override {
        ++updates;
        lastDelta = Time::deltaTime();
    }
    void FixedUpdate() override { ++fixedSteps; }

private:
    Routine Waiting() {
        for (;;) {
            co_await Wait(0.1f);  // float seconds land on the frame that starts at their time
            ++waits;
        }
    }
    Routine WaitingRealtime() {
        for (;;) {
            co_await WaitRealtime(0.1f);
            ++realWaits;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

class TimeTest : public ::testing::Test {
protected:
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

TEST_F(TimeTest, TimeScaleZeroStopsScaledClocksOnly) {
    auto* c = GameObject::Create("c")->AddComponent<Clocks>();
    // Frame 61 starts at 60/60 = 1.0 s, just when the tenth 0.1 s wait falls due; 60 frames would
    // give nine. One second also holds 50 fixed steps of 0.02 s.
    Frames(61);
    EXPECT_EQ(c->waits, 10);
    EXPECT_EQ(c->realWaits, 10);
    EXPECT_EQ(c->invokes, 10);
    EXPECT_EQ(c->fixedSteps, 50);
    // A copy of the whole component serves as a snapshot of its counters.
    const Clocks before = *c;
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c->waits, before.waits);
    EXPECT_EQ(c->invokes, before.invokes);
    EXPECT_EQ(c->fixedSteps, before.fixedSteps);
    EXPECT_EQ(c->updates, before.updates + 60);  // Update goes on with a frame time of 0
    EXPECT_EQ(c->lastDelta, 0.0f);
    EXPECT_EQ(c->frames, before.frames + 60);
    EXPECT_EQ(c->realWaits, before.realWaits + 10);
    Time::SetTimeScale(1);
    // Six frames are 0.1 s of scaled time, enough for exactly one more wait. The second spent at
    // scale 0 does not count towards it.
    Frames(6);
    EXPECT_EQ(c->waits, before.waits + 1);
}

TEST_F(TimeTest, DeactivationStopsRoutinesButNotInvokes) {
    GameObject* g = GameObject::Create("c");
    auto* c = g->AddComponent<Clocks>();
    Frames(30);
    g->SetActive(false);
    const int frames = c->frames, invokes = c->invokes;
    Frames(30);
    EXPECT_EQ(c->RunningRoutineCount(), 0);
    EXPECT_EQ(c->frames, frames);
    // The calls fall in frames 7, 13, 19 and 25 before the deactivation, then in 31, 37, 43, 49
    // and 55, hence five more.
    EXPECT_EQ(c->invokes, invokes + 5);
    g->SetActive(true);  // routines do not come back
    Frames(5);
    EXPECT_EQ(c->frames, frames);
}

// A routine that stops every routine of its behaviour (itself included) and then goes on running
// until its next wait; optionally starts a new routine from inside.
class Stopper : public Behaviour {
public:
    int ticks[3] = {0, 0, 0};
    int after = 0;
    bool restart = false;
    bool finishAtOnce = false;
    void Start() override {
        for (int i = 0; i < 3; ++i) StartCoroutine(Loop(i));
    }

private:
    Routine Loop(int i) {
        for (;;) {
            ++ticks[i];
            if (i == 1 && ticks[i] == 3) {
                // This stops the routine that is running it as well. Its locals must stay valid up
                // to the next co_await or co_return, since the lines below still use them.
                StopAllCoroutines();
                // Started after the stop, so it is not among the routines stopped and must live
                // on.
                if (restart) StartCoroutine(After());
                if (finishAtOnce) co_return;
            }
            co_await NextFrame();
        }
    }
    // Each pass through After waits for this nested routine, so one count of after takes two
    // frames.
    Routine Child() {
        co_await NextFrame();
        co_await NextFrame();
    }
    Routine After() {
        for (;;) {
            co_await Child();
            ++after;
        }
    }
};

TEST_F(TimeTest, ARoutineMayStopAllRoutinesOfItsBehaviour) {
    for (int variant = 0; variant < 3; ++variant) {
        auto* s = GameObject::Create("s")->AddComponent<Stopper>();
        // Setting these after AddComponent is in time, because Start waits for the first frame.
        // Variant 0 only stops, 1 also starts a new routine and 2 ends at once.
        s->restart = variant == 1;
        s->finishAtOnce = variant == 2;
        Frames(10);
        EXPECT_EQ(s->ticks[0], 3) << variant;  // ran before routine 1 in the frame it stopped them
        EXPECT_EQ(s->ticks[1], 3) << variant;
        // Routine 1 stops them all on its third tick, before routine 2 has had its third turn.
        EXPECT_EQ(s->ticks[2], 2) << variant;
        EXPECT_EQ(s->RunningRoutineCount(), variant == 1 ? 1 : 0) << variant;
        if (variant == 1) {
            EXPECT_GE(s->after, 3);
        }
        Destroy(s->gameObject());
        Frames(1);
    }
    EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(TimeTest, InvokeRunsOnceAfterItsDelayAndCancelStopsIt) {
    auto* c = GameObject::Create("c")->AddComponent<Clocks>();
    int once = 0;
    c->Invoke("once", 0.5f, [&] { ++once; });
    EXPECT_TRUE(c->IsInvoking("once"));
    Frames(30);
    EXPECT_EQ(once, 0);
    // Frame 31 starts at 30/60 = 0.5 s, the moment the call is due.
    Frames(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c->IsInvoking("once"));
    c->CancelInvoke("tick");
    const int invokes = c->invokes;
    Frames(30);
    EXPECT_EQ(c->invokes, invokes);
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

// A routine waiting on a condition that owns shared state, stopped or destroyed mid-wait, must release
// that state exactly once (the sanitizers catch a double release).
class Waiter : public Behaviour {
public:
    std::shared_ptr<int> flag = std::make_shared<int>(0);
    bool resumed = false;
    void Start() override { StartCoroutine(WaitForFlag()); }

private:
    Routine WaitForFlag() {
        // The routine and its condition hold their own copies, so the flag lives on until the
        // routine's frame is destroyed, even if the behaviour drops its own.
        auto owned = flag;
        auto raised = [owned] { return *owned != 0; };
        co_await Until(raised);
        resumed = true;
    }
};

TEST(RoutineUntil, StoppedOrDestroyedWhileWaitingReleasesItsConditionOnce) {
    Engine engine;
    auto* stopped = GameObject::Create("stopped")->AddComponent<Waiter>();
    auto* destroyed = GameObject::Create("destroyed")->AddComponent<Waiter>();
    auto* finished = GameObject::Create("finished")->AddComponent<Waiter>();
    // A weak pointer does not keep the flag alive, so it expires only when the last owner has let
    // go.
    std::weak_ptr<int> watch = stopped->flag;
    engine.Frame();
    engine.Frame();
    stopped->StopAllCoroutines();
    Destroy(destroyed->gameObject());
    *finished->flag = 1;
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(finished->resumed);
    EXPECT_FALSE(stopped->resumed);
    // Drops the behaviour's own reference; after this only a routine that was not cleaned up could
    // still hold the flag.
    stopped->flag.reset();
    EXPECT_TRUE(watch.expired());  // the routine's copy is gone too
    EXPECT_EQ(engine.RoutineCount(), 0);
}

}  // namespace
}  // namespace lh
