/*
 * Checks tweens by stepping an engine frame by frame and comparing values, callbacks and handle
 * states with figures worked out by hand. Most tests use a fixture whose engine runs at 60 frames
 * per second of game time, so results depend on frame counts and not on the clock. A tween made
 * between frames does not move in the next frame but in the one after, and the frame arithmetic
 * here rests on that. Callbacks write to local variables by reference, so a tween must end before
 * the variables it captured go away. The punch tests set up their own engines, one of them with a
 * much finer step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace lh {
namespace {

// The engine is built before the test body runs, so tweens and objects made in a test have it to
// run in.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Runs frames until the frame that starts at `t` seconds has run (tweens made before frame 0 have
    // then moved for `t` seconds).
    void RunTo(double t) { RunFrom(0, t); }
    // The same for a tween made when the engine's frame index was `born`.
    void RunFrom(int64_t born, double t) {
        // Rounding matters because a time such as 11.0 / 60 times 60 may land just below 11, and
        // cutting it off would lose a frame. For t = 0.5 and born = 0 the last frame is 30: frames
        // 0 to 30 run, and the tween moves in 30 of them.
        const int64_t last = born + std::lround(t * 60.0);
        while (engine.FrameIndex() <= last) engine.Frame();
    }
    GameObject* Make(Vec3 pos = {}) {
        GameObject* g = GameObject::Create("target");
        g->transform()->SetPosition(pos);
        return g;
    }
};

TEST_F(TweenTest, MovesWithOutQuadByDefaultAndEndsInTheFrameThatStartsAtItsEnd) {
    GameObject* g = Make({1, 0, 0});
    int completions = 0;
    int64_t completedIn = -1;
    auto tw = Tween::Move(g->transform(), {3, 4, 0}, 1.0f)->OnComplete([&] {
        ++completions;
        completedIn = engine.FrameIndex();
    });
    EXPECT_EQ(tw->GetEase(), Ease::OutQuad);
    RunTo(0.5);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, so x is 1 + 2 * 0.75 = 2.5 and y is 3.
    EXPECT_NEAR(g->transform()->position().x, 1 + 2 * 0.75f, 1e-4f);
    EXPECT_NEAR(g->transform()->position().y, 4 * 0.75f, 1e-4f);
    RunTo(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedIn, 60);  // the frame starting at t = 1, as an Invoke(1) made at t = 0
    // Compared exactly: the last step must land on the target itself, without leftover rounding.
    EXPECT_EQ(g->transform()->position(), Vec3(3, 4, 0));
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(tw->IsComplete());
    // The handle stays safe: calls on a dead tween do nothing.
    tw->SetEase(Ease::Linear)->SetLoops(3)->Play()->Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, Loops) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
        bool active;
    };
    // Restart begins again at 0, so 1.25 gives 0.25. Yoyo runs its even legs backwards, so 1.25
    // gives 0.75; two legs end at 0 and three end at 1. Incremental starts each loop where the
    // last one ended, so 1.5 gives 1.5. A count of -1 goes on until killed: at 3.25 the fourth
    // yoyo leg is on its way back, at 0.75.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5, 0.5f, true},     {LoopType::Restart, 2, 1.25, 0.25f, true},
        {LoopType::Restart, 2, 2.0, 1.0f, false},    {LoopType::Yoyo, 2, 1.25, 0.75f, true},
        {LoopType::Yoyo, 2, 2.0, 0.0f, false},       {LoopType::Yoyo, 3, 3.0, 1.0f, false},
        {LoopType::Incremental, 3, 1.5, 1.5f, true}, {LoopType::Incremental, 3, 3.0, 3.0f, false},
        {LoopType::Yoyo, -1, 3.25, 0.75f, true},     {LoopType::Restart, -1, 10.5, 0.5f, true},
    };
    for (const auto& c : cases) {
        float v = 0;
        int done = 0;
        // One engine serves all the cases, so its frame index keeps growing and each case measures
        // time from its own start.
        const int64_t born = engine.FrameIndex();
        auto tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                      ->SetEase(Ease::Linear)
                      ->SetLoops(c.loops, c.type)
                      ->OnComplete([&] { ++done; });
        RunFrom(born, c.at);
        EXPECT_NEAR(v, c.expected, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        EXPECT_EQ(tw->IsActive(), c.active) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        EXPECT_EQ(done, c.active ? 0 : 1);
        // Endless loops are still running here, and their setter writes to `v`, which goes out of
        // scope with this iteration.
        tw->Kill();
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    GameObject* a = Make();
    GameObject* b = Make();
    int completed = 0;
    auto stopped =
        Tween::MoveX(a->transform(), 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    auto finished = Tween::ScaleX(a->transform(), 3, 1)->OnComplete([&] { ++completed; });
    RunTo(0.5);
    // A plain Kill freezes x at 5, halfway to 10, and skips OnComplete. Kill(true) first jumps to
    // the end value and calls it, so `completed` becomes 1 and the scale 3.
    stopped->Kill();
    finished->Kill(true);
    EXPECT_NEAR(a->transform()->position().x, 5, 1e-3f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 3);
    EXPECT_EQ(completed, 1);
    RunTo(2);
    EXPECT_NEAR(a->transform()->position().x, 5, 1e-3f);  // stopped where it was
    EXPECT_EQ(completed, 1);

    // By target: every tween of b goes; a's new tween stays.
    Tween::MoveY(b->transform(), 5, 1);
    Tween::Rotate(b->transform(), 90, 1)->OnComplete([&] { ++completed; });
    auto other = Tween::MoveY(a->transform(), 5, 1);
    // These tweens were made at frame index 121, after RunTo(2). Frames 121 to 150 run now and the
    // first does not move them, so they are 29/60 of a second in and still active.
    RunTo(2.5);
    EXPECT_TRUE(Tweens::IsTweening(b->transform()));
    // The result is the number of tweens killed. Both jump to their ends, but only the rotation
    // has a callback, so `completed` goes up by one.
    EXPECT_EQ(Tweens::Kill(b->transform(), true), 2);
    EXPECT_FLOAT_EQ(b->transform()->position().y, 5);
    EXPECT_NEAR(b->transform()->rotationZ(), 90, 1e-3f);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(Tweens::IsTweening(b->transform()));
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(Tweens::Kill(a->transform()), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
    GameObject* g = Make();
    int calls = 0, completed = 0, writesAfter = 0;
    bool destroyed = false;
    auto move = Tween::Move(g->transform(), {5, 5, 0}, 1)->OnUpdate([&] { ++calls; })->OnComplete([&] {
        ++completed;
    });
    // A generic tween tied to the object.
    float v = 0;
    auto field = Tween::To([&] { return v; },
                           [&](float x) {
                               v = x;
                               if (destroyed) ++writesAfter;
                           },
                           1, 1)
                     ->SetTarget(g);
    RunTo(0.25);
    Destroy(g);
    engine.Frame();  // the destroy takes effect at the end of this frame
    destroyed = true;
    // Read only now because the tweens may still update during the frame in which the object is
    // destroyed.
    const int callsBefore = calls;
    RunTo(2);  // ASan reports any touch of the freed transform
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(writesAfter, 0);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(field->IsActive());
    move->Kill(true);  // still safe, and still no callback
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0, delayed = 0;
    Tween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Tween::To([&] { return delayed; }, [&](float x) { delayed = x; }, 1, 0.25f)
        ->SetDelay(0.25f)
        ->SetEase(Ease::Linear);
    RunTo(0.25);
    // From here 30 frames pass with no scaled time, so only the unscaled tween advances, from 0.25
    // to 0.75.
    Time::SetTimeScale(0);
    RunTo(0.75);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
    EXPECT_NEAR(delayed, 0, 1e-6f);  // its delay stands still too
    Time::SetTimeScale(1);
    // Another 0.25 s of scaled time makes 0.5 s in total: halfway for the first tween, and exactly
    // delay plus duration (0.25 + 0.25) for the delayed one.
    RunTo(1.0);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_NEAR(delayed, 1.0f, 1e-4f);
}

TEST_F(TweenTest, FromRelativeAndDelayReadTheStartValueAtTheRightTime) {
    GameObject* g = Make({1, 0, 0});
    // From() swaps the ends: the object jumps to 5 and travels back to 1, where it stood.
    Tween::LocalMoveX(g->transform(), 5, 1)->From();
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 5);  // at once
    RunTo(1);
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 1);

    // Between frames: the tween first moves in the frame after the next one (as an Invoke made here).
    int64_t born = engine.FrameIndex();
    // Relative means the end is added to the start: 1 + 2 = 3.
    Tween::MoveX(g->transform(), 2, 1)->SetRelative();
    RunFrom(born, 1);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 3);

    // The start value is read when the delay is over.
    born = engine.FrameIndex();
    Tween::MoveY(g->transform(), 10, 1)->SetDelay(0.5f)->SetEase(Ease::Linear);
    RunFrom(born, 0.25);
    // Moves the object by hand while the delay is still running. At 1.0 s the tween is halfway
    // from 4 to 10, which is 7; a start read at creation would have been 0 and given 5.
    g->transform()->SetPosition({3, 4, 0});
    RunFrom(born, 1.0);
    EXPECT_NEAR(g->transform()->position().y, 7, 1e-3f);
}

TEST_F(TweenTest, PauseAndPlay) {
    float v = 0;
    auto tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1)->SetEase(Ease::Linear);
    RunTo(0.25);
    tw->Pause();
    // A paused tween is still active, just not playing; active ends only with completion or a
    // kill.
    EXPECT_TRUE(tw->IsActive());
    EXPECT_FALSE(tw->IsPlaying());
    RunTo(0.75);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    tw->Play();
    // The paused half second does not count: 0.25 s before the pause and 0.25 s after it give 0.5.
    RunTo(1.0);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_TRUE(tw->IsPlaying());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    GameObject* g = Make();
    TweenPtr second;
    TweenPtr self;
    Tween::MoveX(g->transform(), 1, 0.5f)->OnComplete([&] {
        // Made during frame 30, it first moves in frame 31 and reaches its end in frame 60, the
        // last one that RunTo(1.0) runs.
        second = Tween::MoveX(g->transform(), 2, 0.5f);
    });
    // The callback reads `self` through a reference when it runs, by which time the assignment is
    // done.
    self = Tween::ScaleX(g->transform(), 5, 1)->OnUpdate([&] { self->Kill(); });
    RunTo(1.0);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsActive());
    EXPECT_FLOAT_EQ(g->transform()->position().x, 2);
    EXPECT_FALSE(self->IsActive());
    // One OutQuad step from 1 towards 5 gives about 1.13. Without the kill the scale would have
    // reached 5.
    EXPECT_LT(g->transform()->localScale().x, 1.5f);
    self.reset();
}

// The running tweens sit in one array that callbacks may grow (making tweens) and thin out (killing
// them) in the middle of a pass; every tween must still be stepped once, with its own state.
TEST_F(TweenTest, TweensMadeAndKilledDuringAPassKeepTheirOwnState) {
    GameObject* b = Make();
    float a = 0;
    // Sized up front and not resized afterwards; the lambdas hold the vector and an index.
    std::vector<float> made(200, 0.0f);
    std::vector<TweenPtr> children;
    TweenPtr victim;
    auto first =
        Tween::To([&] { return a; },
                  [&](float v) {
                      a = v;
                      // The setter runs on each step, but the children are to be made just once.
                      if (!children.empty()) return;
                      for (size_t i = 0; i < made.size(); ++i)
                          children.push_back(Tween::To([&made, i] { return made[i]; },
                                                       [&made, i](float x) { made[i] = x; }, 1.0f, 1.0f)
                                                 ->SetEase(Ease::Linear));
                      victim->Kill();  // later in the array: it must not move in this pass
                  },
                  1.0f, 1.0f);
    // Sits between `first` and `victim` in order of creation, so it shows whether a tween is
    // skipped or stepped twice when the array grows under the pass.
    auto mover = Tween::LocalMoveX(b->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    float v = 0;
    victim = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);

    RunTo(1.0 / 60);  // frame 1: the first step of each tween made before frame 0
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(victim->IsActive());
    EXPECT_NEAR(b->transform()->localPosition().x, 1.0f / 60, 1e-5f);
    ASSERT_EQ(children.size(), 200u);
    EXPECT_EQ(made[0], 0);  // made in this frame's pass: they first move in the next frame

    RunTo(11.0 / 60);
    // Kills the even ones at frame 11. The children were made in frame 1, so they have run for
    // 10/60 s at this point.
    for (size_t i = 0; i < children.size(); i += 2) children[i]->Kill();
    const double frozen = children[0]->Elapsed();
    RunTo(31.0 / 60);
    // By frame 31 the mover has had 31 steps and the surviving children 30, as they started a
    // frame later. A killed child keeps its 10/60, which is why made[0] trails made[1] by 20/60.
    EXPECT_NEAR(mover->Elapsed(), 31.0 / 60, 1e-6);
    EXPECT_NEAR(b->transform()->localPosition().x, 31.0f / 60, 1e-5f);
    EXPECT_DOUBLE_EQ(children[0]->Elapsed(), frozen);
    EXPECT_NEAR(children[1]->Elapsed(), 30.0 / 60, 1e-6);
    EXPECT_NEAR(made[199], 30.0f / 60, 1e-5f);
    EXPECT_NEAR(made[0], made[1] - 20.0f / 60, 1e-5f);
    // `first` and `mover`, plus the 100 children with odd indexes.
    EXPECT_EQ(Tweens::ActiveCount(), 2 + 100);
    RunTo(2.0);
    EXPECT_FLOAT_EQ(made[199], 1);
    EXPECT_EQ(children[199]->CompletedLoops(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATransformTweenWithoutATransformTouchesNothingAndStillCompletes) {
    int completions = 0;
    // With no transform there is nothing to write to, yet time still runs and the callback fires.
    // The count of zero at the end covers the punch and the shake as well.
    auto tw = Tween::Move(nullptr, {1, 1, 0}, 0.5f)->OnComplete([&] { ++completions; });
    Tween::PunchScale(nullptr, {1, 1, 0}, 0.5f);
    Tween::ShakeRotation(nullptr, 0.5f);
    RunTo(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeEndsAtTheStartWithinItsStrengthAndRepeatsWithTheSeed) {
    // Seeds the random generator and records a shake on a new object. The 0.5 s shake is over
    // after 31 frames, so the last of the 40 samples is taken at rest and must equal the start
    // exactly.
    auto path = [&](uint64_t seed) {
        Random::InitState(seed);
        GameObject* g = Make({2, 3, 0});
        Tween::ShakePosition(g->transform(), 0.5f, 0.4f, 10);
        std::vector<Vec3> out;
        for (int i = 0; i < 40; ++i) {
            engine.Frame();
            out.push_back(g->transform()->position());
            EXPECT_LE(Vec3::Distance(out.back(), {2, 3, 0}), 0.4f + 1e-4f);
        }
        EXPECT_EQ(out.back().x, 2.0f);
        EXPECT_EQ(out.back().y, 3.0f);
        return out;
    };
    auto a = path(7), b = path(7), c = path(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    GameObject* r = Make();
    Tween::ShakeRotation(r->transform(), 0.5f, 30);
    float maxAbs = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        maxAbs = std::max(maxAbs, std::fabs(r->transform()->localRotationZ()));
    }
    // A lower bound as well, since a shake that did not move at all would pass the other checks.
    EXPECT_GT(maxAbs, 5);
    EXPECT_LE(maxAbs, 30 + 1e-3f);
    EXPECT_EQ(r->transform()->localRotationZ(), 0.0f);
}

// Punches are sampled at 1 kHz so every turning point is seen.
TEST(TweenPunch, SwingsAlternateDecayAndEndExactlyAtTheStart) {
    struct Case {
        int vibrato;
        float duration;
        float elasticity;
        std::vector<float> turns;  // offsets at the turning points
    };
    // At vibrato 5 over 1 s the peaks shrink by a quarter from swing to swing: 1, 0.75, 0.5, 0.25.
    // Elasticity scales only the swings to the far side, so 0.5 turns -0.75 into -0.375, and 0
    // stops them at the start position.
    const Case cases[] = {
        {5, 1.0f, 1.0f, {1, -0.75f, 0.5f, -0.25f}},
        {5, 1.0f, 0.5f, {1, -0.375f, 0.5f, -0.125f}},
        {5, 1.0f, 0.0f, {1, 0, 0.5f, 0}},
        {10, 0.25f, 1.0f, {1}},  // int(10 x 0.25) = 2 segments: out and back
    };
    for (const auto& c : cases) {
        Engine::Config cfg;
        cfg.fixedFrame = 0.001;
        Engine engine(cfg);
        GameObject* g = GameObject::Create("p");
        g->transform()->SetPosition({2.5f, 1, 0});
        auto tw = Tween::PunchPosition(g->transform(), {1, 0, 0}, c.duration, c.vibrato, c.elasticity);
        std::vector<float> xs;
        while (tw->IsActive()) {
            engine.Frame();
            xs.push_back(g->transform()->position().x - 2.5f);
            // Ends the test if the tween does not finish; the longest case needs about 1000
            // frames.
            ASSERT_LT(xs.size(), 5000u);
        }
        std::vector<float> turns;
        for (size_t i = 1; i + 1 < xs.size(); ++i) {
            const float d0 = xs[i] - xs[i - 1], d1 = xs[i + 1] - xs[i];
            // A turn is a movement followed by a stop or a reversal. Because the first difference
            // must not be zero, a flat top counts once.
            if ((d0 > 0 && d1 <= 0) || (d0 < 0 && d1 >= 0)) turns.push_back(xs[i]);
        }
        // Must be an ASSERT, as the loop below indexes both vectors by the same count.
        ASSERT_EQ(turns.size(), c.turns.size()) << "vibrato " << c.vibrato << " elasticity " << c.elasticity;
        for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], c.turns[i], 2e-3f) << i;
        EXPECT_EQ(g->transform()->position().x, 2.5f);
        // The first frame does not move the tween, so 1 s takes 1001 frames; the tolerance leaves
        // room for that extra millisecond.
        EXPECT_NEAR(static_cast<double>(xs.size()) * cfg.fixedFrame, c.duration, 0.0015);
    }
}

TEST(TweenPunch, ScaleAndRotationReturnToTheirStart) {
    Engine engine;
    GameObject* g = GameObject::Create("p");
    g->transform()->SetLocalScale({2, 2, 1});
    g->transform()->SetLocalRotationZ(10);
    Tween::PunchScale(g->transform(), {0.5f, 0.5f, 0}, 0.5f);
    Tween::PunchRotation(g->transform(), 20, 0.5f);
    float maxScale = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        maxScale = std::max(maxScale, g->transform()->localScale().x);
    }
    // The full punch would reach 2.5, but at 60 frames per second the peak may fall between two
    // samples.
    EXPECT_GT(maxScale, 2.3f);
    EXPECT_EQ(g->transform()->localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(g->transform()->localRotationZ(), 10.0f);
}

// Each engine installs its own tween hook, even when it lives where the last one did.
TEST(TweenEngines, ANewEngineRunsItsTweens) {
    for (int round = 0; round < 3; ++round) {
        auto engine = std::make_unique<Engine>();
        float v = 0;
        auto tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.1f);
        for (int i = 0; i < 10; ++i) engine->Frame();
        EXPECT_FLOAT_EQ(v, 1) << round;
        // Gets no frame at all, so only the end of its engine can make it inactive. The handle
        // outlives the engine and can still be asked.
        auto stale = Tween::To([&] { return v; }, [&](float x) { v = x; }, 5, 1);
        engine.reset();
        EXPECT_FALSE(stale->IsActive());  // went with its engine
    }
}

}  // namespace
}  // namespace lh
