// The kitchen "厨房" (opening and ending by the stored flag) and the particle decorations.
#include <gtest/gtest.h>

#include "hub/kitchen/PsSelfDestroy.h"
#include "hub/kitchen/TweenPs.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

using test::Routed;

// Checks the kitchen's two branches, chosen by the stored IsFinish integer, and then the
// decoration components in a small scene of their own. KitchenRun hands the flag over through the
// run's script, so the kitchen finds it on starting: 0 leads to the complaint and the drawing
// scene, 1 to the ending. The kitchen tests step time to just before and just after each expected
// event. The decoration scene is registered under a name at static initialisation and shared by
// the last two tests, so a change to its layout touches both.
test::TestApp::Config KitchenRun(int isFinish) {
    test::TestApp::Config c = test::FreshRun();
    c.script = "0 pref int IsFinish " + std::to_string(isFinish) + "\n";
    return c;
}

TEST(Kitchen, FirstVisitComplainsAndRoutesToTheDrawingSixSecondsLater) {
    test::TestApp app(KitchenRun(0));
    app.Start("厨房");
    app.Frames(2);
    EXPECT_EQ(app.TraceWith({"ShowRoleTip", "\"key\":\"Sad2\"", "[\"一笔画1\"]"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_start\"", "厨房/1"}).size(), 1u);
    // With the two frames above, this stops at about 5.93 s and the next step at about 6.13 s, on
    // either side of the six-second mark.
    app.Seconds(5.9);
    EXPECT_EQ(Routed(app, "疏通管道"), 0);
    app.Seconds(0.2);
    EXPECT_EQ(Routed(app, "疏通管道"), 1);
    // The default of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(Prefs::GetInt("IsFinish", -1), 0);
    EXPECT_EQ(app.TraceWith({"PLAY_GAMEOVER_ANIM"}).size(), 0u);
}

TEST(Kitchen, AStoredFinishPlaysTheEndingAtOnceAndIsCleared) {
    test::TestApp app(KitchenRun(1));
    app.Start("厨房");
    app.Frames(2);
    // The flag is cleared as the ending begins, not when it is over, so the next visit takes the
    // complaint branch again.
    EXPECT_EQ(Prefs::GetInt("IsFinish", -1), 0);
    auto* ps = app.Find("ps")->GetComponent<ParticleEffect>();
    auto* bone = app.Find("bone")->GetComponent<Armature>();
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(app.TraceWith({"ShowRoleTip", "\"key\":\"HappyFinish2\"", "[\"过马路4\",4]"}).size(), 1u);
    // Counting the two frames, the checks fall at about 3.98, 4.08, 5.08 and 6.08 s: the particles
    // stop at 4 s, Dredge is playing by the third check, and the game-over animation starts
    // between the third and the fourth.
    app.Seconds(3.95);
    EXPECT_TRUE(ps->IsEmitting());
    app.Seconds(0.1);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_NE(bone->CurrentAnimation(), "Dredge");
    app.Seconds(1);
    EXPECT_EQ(bone->CurrentAnimation(), "Dredge");
    EXPECT_EQ(app.TraceWith({"PLAY_GAMEOVER_ANIM"}).size(), 0u);
    app.Seconds(1);
    EXPECT_EQ(app.TraceWith({"PLAY_GAMEOVER_ANIM", "Level4"}).size(), 1u);
    app.Frames(2);
    EXPECT_TRUE(app.Find("Comic4(Clone)"));
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_end\"", "厨房/1"}).size(), 1u);
    // By now more than six seconds have passed, the time at which the other branch would have
    // routed to the drawing.
    EXPECT_EQ(Routed(app, "疏通管道"), 0);
}

// Decorations on their own: a spinner, a mover and a falling one with a body; two self-removing effects.
SceneRegistrar decorations("TweenPsTest", [] {
    GameObject* spin = GameObject::Create("spin");
    spin->transform()->SetPosition({1, 2, 0});
    auto* s = spin->AddComponent<TweenPs>();
    s->rotatebool = true;
    // A target that must have no effect: with rotatebool set the object turns on the spot, and the
    // test expects it still at {1, 2, 0}.
    s->_pos = {3, 3, 0};

    GameObject* mover = GameObject::Create("mover");
    auto* m = mover->AddComponent<TweenPs>();
    // The mover is left at the origin, so one pass of one second takes it from y = 0 to y = 2 and
    // the next brings it back.
    m->_pos = {0, 2, 0};
    m->_time = 1;

    GameObject* fall = GameObject::Create("fall");
    // Starts one unit above the y = -9 limit, so the fall and the return happen soon.
    fall->transform()->SetPosition({-2, -8, 0});
    fall->AddComponent<Rigidbody2D>();
    fall->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* f = fall->AddComponent<TweenPs>();
    f->rotatebool = true;

    GameObject* burst = GameObject::Create("burst");
    auto* fx = burst->AddComponent<ParticleEffect>();
    fx->LoadPreset("sparkles");
    fx->playOnAwake = true;
    burst->AddComponent<PsSelfDestroy>();
    // The copy carries the same effect and the same PsSelfDestroy, so only its place differs: at x
    // = 40 it is out of view, while the original has to end by itself.
    GameObject* away = Instantiate(burst);
    away->SetName("away");
    away->transform()->SetPosition({40, 0, 0});
});

TEST(TweenPs, SpinsTwoDegreesAFrameMovesBackAndForthAndComesBackFromBelowTheFloor) {
    test::TestApp app(test::FreshRun());
    app.Start("TweenPsTest");
    app.Frames(1);
    Transform* spin = app.Find("spin")->transform();
    const float rot0 = spin->rotationZ();
    app.Frames(30);
    // 30 frames at 2 degrees each make 60 degrees.
    EXPECT_NEAR(spin->rotationZ() - rot0, 60, 1e-3);
    EXPECT_EQ(spin->position(), (Vec3{1, 2, 0}));

    Transform* mover = app.Find("mover")->transform();
    // 1 + 30 frames have already run, so 31/60 s is taken off to land one second after the start.
    app.Seconds(1 - 31.0 / 60);  // one pass after its start
    EXPECT_NEAR(mover->position().y, 2, 0.1);
    app.Seconds(1);
    EXPECT_NEAR(mover->position().y, 0, 0.1);

    // The falling one drops under gravity and, past y = -9, is put back at its start, at rest.
    GameObject* fall = app.Find("fall");
    auto* body = fall->GetComponent<Rigidbody2D>();
    // Waiting for the low point first proves that a fall took place; the second condition alone
    // would already hold at the start height of -8.
    ASSERT_TRUE(app.RunUntil([&] { return fall->transform()->position().y < -8.9f; }, 3));
    ASSERT_TRUE(app.RunUntil([&] { return fall->transform()->position().y > -8.01f; }, 1));
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(fall->transform()->position(), (Vec3{-2, -8, 0}));
}

TEST(PsSelfDestroy, RemovesItsObjectWhenTheEffectEndsOrLeavesTheView) {
    test::TestApp app(test::FreshRun());
    app.Start("TweenPsTest");
    app.Frames(2);
    EXPECT_FALSE(app.Find("away"));
    // Without this check the wait below would succeed at once if the effect had been removed too
    // early.
    ASSERT_TRUE(app.Find("burst"));
    ASSERT_TRUE(app.RunUntil([&] { return !app.Find("burst"); }, 5));
    // Rules out an effect that vanishes almost as soon as it starts.
    EXPECT_GT(Time::time(), 0.3);
}

}  // namespace
}  // namespace lh
