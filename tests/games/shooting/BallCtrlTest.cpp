// The ball: aiming rules, the delayed launch, and what it reports as it touches the court.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/scene/Camera.h"

#include "games/shooting/CheckCleanShot.h"
#include "games/shooting/PlayerCtrl.h"
#include "platform/anim/Armature.h"
#include "platform/automation/Script.h"
#include "platform/base/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

int DotsOnScreen() {
    return GameObject::Find("PointContainer")->transform()->childCount();
}

// A plain throw with the current ball, the basket out of its way: the launch velocity, and where the
// ball is after 0.6 s of flight (counted in physics steps, so runs of different lengths compare).
struct ThrowResult {
    Vec3 speed;
    Vec2 at;
};
ThrowResult PlainThrow(ShootingFixture& f) {
    f.PlaceBasket({30, 30});
    f.app().Frames(1);
    BallCtrl* ball = f.ball();
    f.Aim(f.ballPoint() + Vec2{0.5f, 0.05f}, {1, 3});
    ThrowResult r{ball->MoveSpeed, {}};
    EXPECT_TRUE(f.app().RunUntil([&] { return ball->dTime >= 0.6f - 1e-4f; }, 2));
    r.at = ball->transform()->position();
    return r;
}

class BallTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<ShootingFixture>();
        f->StartPlay();
        f->app().Frames(2);
    }
    // Moves the current (not yet launched) ball to a world point; the body follows its transform.
    void Put(Vec2 p) { Put(f->ball()->gameObject(), p); }
    void Put(GameObject* ball, Vec2 p) {
        ball->transform()->SetPosition({p.x, p.y, 0});
        f->app().Frames(1);
    }
    GameObject* Part(const std::string& path) { return f->basket()->transform()->Find(path)->gameObject(); }
    Vec2 PartPos(const std::string& path) { return Part(path)->transform()->position(); }
    const Vec2 kAway{-2, 8};
    std::unique_ptr<ShootingFixture> f;
};

TEST_F(BallTest, PressRules) {
    // A press lands on a pixel: put the launch point where that pixel reads back, so that a press
    // "at the launch point" is exactly there.
    Vec2 px = Camera::main().WorldToScreenPoint({f->ballPoint().x, f->ballPoint().y, 0});
    Vec3 exact = Camera::main().ScreenToWorldPoint(px);
    GameObject::Find("BallPoint")->transform()->SetPosition(exact);
    Destroy(f->mgr()->curBall());
    f->app().Frames(1);
    MessageCenter::DispatchMessage("NextBall");
    f->app().Frames(2);
    ASSERT_EQ(f->ball()->ballPoint(), Vec2(exact));
    struct Case {
        const char* what;
        Vec2 press;   // from the launch point
        Vec2 drag;    // then moved by, in one frame
        float power;  // after the press frame's hold (and the drag)
        float angle;
    };
    const Case cases[] = {
        {"press at the launch point", {0, 0}, {0, 0}, 10, 30},
        // Moved to 4 above: power 10 + 1.5 * 4 = 16, angle 55; the same frame's hold sees dy = -5.
        {"press 1 below the launch point", {0, -1}, {0, 0}, 6, 55},
        {"long drag down", {0, 0}, {0, -8}, -6, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallCtrl* ball = f->ball();
        Vec2 at = ball->ballPoint() + c.press;
        f->app().Down(at);
        f->app().Frames(1);
        if (c.drag.x != 0 || c.drag.y != 0) {
            f->app().Move(at + c.drag);
            f->app().Frames(1);
        }
        EXPECT_NEAR(ball->_power, c.power, 1e-3);
        EXPECT_NEAR(ball->clickAngle(), c.angle, 1e-3);
        int idle = f->Count("PlayerAnim");
        f->app().Up(at + c.drag);
        f->app().Frames(1);
        // Too weak: the same ball waits again with power 10.
        EXPECT_EQ(f->ball(), ball);
        EXPECT_FALSE(ball->isFreezing());
        EXPECT_EQ(ball->_power, 10);
        EXPECT_EQ(f->Count("PlayerAnim"), idle + 1);
        EXPECT_TRUE(ball->lineList().empty());
    }
}

TEST_F(BallTest, StrongReleaseLaunchesAfterThreeTenths) {
    BallCtrl* ball = f->ball();
    auto* sr = ball->gameObject()->GetComponent<SpriteRenderer>();
    const Vec2 press = f->ballPoint() + Vec2{0.5f, 0.05f};
    f->app().Down(press);
    f->app().Frames(1);
    f->app().Move(press + Vec2{1, 3});
    f->app().Frames(1);
    EXPECT_GE(ball->lineList().size(), 4u);  // the dots up to the top of the arc
    EXPECT_GT(ball->_power, 16);
    f->app().Up(press + Vec2{1, 3});
    f->app().Frames(1);
    EXPECT_TRUE(ball->isFreezing());
    EXPECT_TRUE(ball->lineList().empty());
    EXPECT_FALSE(ball->isShot());
    EXPECT_FALSE(sr->enabled());
    f->app().Seconds(0.25);
    EXPECT_FALSE(ball->isShot());
    f->app().Seconds(0.1);
    EXPECT_TRUE(ball->isShot());
    EXPECT_TRUE(sr->enabled());
    EXPECT_NE(Vec2(ball->transform()->position()), f->ballPoint());
}

TEST_F(BallTest, NextBallOncePerBallWhateverItTouches) {
    Ref<GameObject> first = f->ball()->gameObject();
    const float floorY = ShootingScene::kFloorTop + 0.2f;
    for (Vec2 p : {Vec2{-3, 0}, Vec2{5.45f, 0}, Vec2{-3, 0}, Vec2{-1, floorY}, Vec2{-1, 0}, Vec2{-1, floorY}})
        Put(first, p);  // a wall, then the floor twice
    EXPECT_EQ(f->Count("NextBall"), 1);
    EXPECT_EQ(static_cast<int>(f->app().TraceWith({"\"sound\"", "篮球落地", "\"play\""}).size()), 2);
    EXPECT_EQ(first->layer(), LayerMask::NameToLayer("PrevBall"));
    EXPECT_NE(f->mgr()->curBall(), first.get());  // the next ball is already there
    f->app().Seconds(2.6);
    EXPECT_FALSE(first);
}

// The clock runs out while the child is aiming: the aim closes (no dots over the finish display, the
// thrower stands at rest) and letting go afterwards throws nothing.
TEST_F(BallTest, TheLevelsFinishClosesAnOpenAim) {
    f->clock()->TotalTime = 1;
    BallCtrl* ball = f->ball();
    const Vec2 press = f->ballPoint() + Vec2{0.5f, 0.05f};
    f->app().Down(press);
    f->app().Frames(1);
    f->app().Move(press + Vec2{1, 3});
    f->app().Frames(1);
    ASSERT_GT(DotsOnScreen(), 0);
    ASSERT_TRUE(f->app().RunUntil([&] { return f->Count("FinishCurLevel") > 0; }, 2));
    f->app().Frames(1);
    EXPECT_EQ(DotsOnScreen(), 0);
    EXPECT_TRUE(ball->lineList().empty());
    EXPECT_EQ(GameObject::FindObjectOfType<PlayerCtrl>()
                  ->gameObject()
                  ->GetComponent<Armature>()
                  ->CurrentAnimation(),
              "Idle");
    f->app().Move(press + Vec2{1, 4});
    f->app().Frames(1);
    EXPECT_EQ(DotsOnScreen(), 0);
    f->app().Up(press + Vec2{1, 4});
    f->app().Seconds(0.5);
    EXPECT_FALSE(ball->isShot());
    EXPECT_EQ(Vec2(ball->transform()->position()), f->ballPoint());
}

TEST_F(BallTest, CleanShotOnTheSecondZoneEntryOnly) {
    f->PlaceBasket({1, 2});
    f->app().Frames(1);
    const Vec2 z1 = PartPos("cleanShotGo/CleanShot1"), z2 = PartPos("cleanShotGo/CleanShot2");
    Put(kAway);
    Put(z1);
    EXPECT_EQ(f->Count("CleanShot"), 0);
    Put(kAway);
    Put(z2);
    EXPECT_EQ(f->Count("CleanShot"), 1);
    EXPECT_EQ(f->app().CountLog("-----------空心球------------"), 1);
    Put(kAway);
    Put(z1);
    EXPECT_EQ(f->Count("CleanShot"), 1);
    EXPECT_TRUE(f->app().TraceWith({"\"CleanShot\"", "\"value\":[0]"}).size() == 1);
}

TEST_F(BallTest, TouchingTheRimSpoilsTheCleanShot) {
    f->PlaceBasket({1, 2});
    f->app().Frames(1);
    Put(kAway);
    Put(PartPos("Rim") + Vec2{-ShootingScene::kRimHalfWidth, 0.3f});  // grazing the front pin
    EXPECT_FALSE(Part("cleanShotGo")->activeSelf());
    EXPECT_EQ(static_cast<int>(f->app().TraceWith({"\"sound\"", "打到篮筐"}).size()), 1);
}

TEST_F(BallTest, ALetterCountsOnlyWithALaterGoal) {
    f->PlaceBasket({1, 2});
    f->mgr()->CreateLetter();
    f->app().Frames(1);
    GameObject* letter = f->mgr()->curLetter();
    ASSERT_NE(letter, nullptr);
    const std::string name = letter->name();
    Put(kAway);
    Put(letter->transform()->position());
    f->app().Frames(1);
    EXPECT_FALSE(f->mgr()->curLetter());  // caught and gone
    EXPECT_EQ(f->Count("GetLetter"), 0);
    Put(kAway);
    Put(PartPos("GoalCol"));
    EXPECT_EQ(f->Count("GetLetter"), 1);
    EXPECT_EQ(f->Count("Score"), 1);
    EXPECT_EQ(f->app().TraceWith({"\"GetLetter\"", "\"key\":\"" + name + "\""}).size(), 1u);
    Put(kAway);
    Put(PartPos("GoalCol"));
    EXPECT_EQ(f->Count("Score"), 1);  // one goal per ball
}

TEST(BallAim, AReleaseOverTheTopBarEndsTheAim) {
    ThrowResult fresh;
    {
        ShootingFixture f;
        f.StartPlay();
        fresh = PlainThrow(f);
    }
    // An aim from the ball to the top bar is always strong enough to throw.
    for (const char* control : {"progressBar", "levelBadge", "objPauseButton"}) {
        SCOPED_TRACE(control);
        ShootingFixture f;
        f.StartPlay();
        f.PlaceBasket({30, 30});
        Vec2 over;
        ASSERT_TRUE(LocateObjectOnScreen(control, over));
        BallCtrl* ball = f.ball();
        const Vec2 from = Camera::main().WorldToScreenPoint({f.ballPoint().x, f.ballPoint().y, 0});
        f.app().DownScreen(from);
        f.app().Frames(1);
        for (int i = 1; i <= 6; ++i) {
            f.app().MoveScreen(Vec2::Lerp(from, over, static_cast<float>(i) / 6));
            f.app().Frames(1);
        }
        ASSERT_TRUE(EventSystem::IsPointerOverUI());
        ASSERT_GT(DotsOnScreen(), 0);
        f.app().UpScreen(over);
        f.app().Frames(1);
        EXPECT_TRUE(ball->lineList().empty());
        EXPECT_EQ(DotsOnScreen(), 0);
        EXPECT_EQ(GameObject::FindObjectOfType<PlayerCtrl>()
                      ->gameObject()
                      ->GetComponent<Armature>()
                      ->CurrentAnimation(),
                  "JumpShot");
        EXPECT_EQ(Time::timeScale(), 1);  // the pause button was not pressed, only passed over
        ASSERT_TRUE(f.app().RunUntil([&] { return f.Count("NextBall") > 0; }, 8));
        // The next aim owes nothing to this one.
        ThrowResult next = PlainThrow(f);
        EXPECT_NEAR(next.speed.x, fresh.speed.x, 1e-4);
        EXPECT_NEAR(next.speed.y, fresh.speed.y, 1e-4);
        EXPECT_NEAR(next.at.x, fresh.at.x, 1e-3);
        EXPECT_NEAR(next.at.y, fresh.at.y, 1e-3);
    }
}

TEST_F(BallTest, APressOnTheUIIsNoAimWhereverItIsReleased) {
    Vec2 bar;
    ASSERT_TRUE(LocateObjectOnScreen("progressBar", bar));
    const Vec2 ball = Camera::main().WorldToScreenPoint({f->ballPoint().x, f->ballPoint().y, 0});
    const int anims = f->Count("PlayerAnim");
    f->app().DownScreen(bar);
    f->app().Frames(1);
    for (int i = 1; i <= 6; ++i) {
        f->app().MoveScreen(Vec2::Lerp(bar, ball, static_cast<float>(i) / 6));
        f->app().Frames(1);
    }
    EXPECT_EQ(DotsOnScreen(), 0);
    f->app().UpScreen(ball);
    f->app().Frames(1);
    EXPECT_EQ(f->Count("PlayerAnim"), anims);
    EXPECT_EQ(f->ball()->_power, 10);
    EXPECT_FALSE(f->ball()->isFreezing());
}

TEST_F(BallTest, APressFarOffTheScreenKeepsTheLineBoundedAndTheFrameShort) {
    struct Case {
        const char* what;
        Vec2 press, to;  // world points
        size_t most;     // dots allowed
    };
    const size_t cap = BallCtrl::kMaxLineDots;
    const Case cases[] = {
        // The press aims down and the arc falls at once; the hold turns the aim to 88 degrees and adds
        // one dot.
        {"far left", {-65536, -5}, {-65536, -5}, 2},
        {"far above", {-4.4f, 65536}, {-4.4f, 65536}, cap},
        {"far above and right", {65536, 65536}, {65536, 65536}, cap},
        // The strongest aim on the screen: a press in the far right corner, level with the launch
        // point, dragged to the top edge. It stays well short of the bound.
        {"longest aim on the screen", {5.3f, -5}, {5.3f, 9.5f}, cap / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallCtrl* ball = f->ball();
        const auto begun = std::chrono::steady_clock::now();
        f->app().Down(c.press);
        f->app().Frames(1);
        for (int i = 1; i <= 30; ++i) {
            f->app().Move(Vec2::Lerp(c.press, c.to, static_cast<float>(i) / 30));
            f->app().Frames(1);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        EXPECT_LT(took, 2.0);
        EXPECT_GE(ball->lineList().size(), 1u);
        EXPECT_LE(ball->lineList().size(), c.most);
        EXPECT_EQ(DotsOnScreen(), static_cast<int>(ball->lineList().size()));
        f->app().Up(c.to);
        f->app().Frames(1);
        EXPECT_EQ(DotsOnScreen(), 0);
        // Take the next ball before this one is thrown off the court.
        Destroy(ball->gameObject());
        f->app().Frames(1);
        MessageCenter::DispatchMessage("NextBall");
        f->app().Frames(2);
    }
}

}  // namespace
}  // namespace lh::test
