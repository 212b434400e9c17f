// A ball that leaves the court: wherever it goes, it is a miss and the next ball comes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

Vec2 GoalPos(const ShootingFixture& f) {
    return f.basket()->transform()->Find("GoalCol")->position();
}

// A ball that leaves the court where no floor or wall trigger can see it (thrown over the wall, or
// pushed through the floor) is a miss like any other: one "NextBall", and it ends 2.5 s later. The
// next ball comes at the launch point, so even a basket around the court's centre sees no goal from it
// before it starts.
TEST(BallMiss, ABallOffTheCourtIsAMiss) {
    ShootingFixture f;
    f.StartPlay();
    f.app().Frames(2);
    f.PlaceBasket({0, 0});
    f.app().Frames(1);
    f.PlaceBasket(-GoalPos(f));  // the goal trigger at the origin
    f.app().Frames(1);
    ASSERT_LT(GoalPos(f).Magnitude(), 0.01f);
    struct Case {
        const char* what;
        Vec2 at;  // where the ball is put (world)
    };
    const Case cases[] = {
        {"over the right wall", {40, 30}},
        {"over the left wall", {-40, 30}},
        {"under the floor", {0, ShootingScene::kFloorTop - 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<GameObject> ball = f.ball()->gameObject();
        const int balls = f.Count("NextBall");
        ball->transform()->SetPosition({c.at.x, c.at.y, 0});
        f.app().Frames(2);
        EXPECT_EQ(f.Count("NextBall"), balls + 1);
        EXPECT_NE(f.mgr()->curBall(), ball.get());
        EXPECT_EQ(Vec2(f.mgr()->curBall()->transform()->position()), f.ballPoint());
        f.app().Seconds(2.6);
        EXPECT_FALSE(ball);
        EXPECT_EQ(f.Count("NextBall"), balls + 1);
        EXPECT_EQ(f.Count("Score"), 0);
    }
}

// A press far off the screen throws the ball off the court: a miss, with no goal on the way, however
// far the point (a script can send any number; at 1e30 pixels the aim's sums would overflow).
TEST(BallMiss, AThrowFarOffTheScreenComesBackAsAMiss) {
    struct Case {
        const char* what;
        bool screen;  // the point is in screen pixels, else in world units
        Vec2 at;
    };
    const Case cases[] = {
        {"far left", false, {-65536, ShootingScene::kBallPoint.y}},
        {"far above", false, {-4.4f, 65536}},
        {"at the far end of a float", true, {-1e30f, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootingFixture f;
        f.StartPlay();
        f.app().Frames(2);
        BallCtrl* ball = f.ball();
        if (c.screen) {
            f.app().DownScreen(c.at);
            f.app().Frames(1);
            f.app().UpScreen(c.at);
        } else {
            f.app().Down(c.at);
            f.app().Frames(1);
            f.app().Up(c.at);
        }
        f.app().Frames(1);
        ASSERT_TRUE(ball->isFreezing());  // strong enough to throw
        EXPECT_TRUE(std::isfinite(ball->MoveSpeed.x) && std::isfinite(ball->MoveSpeed.y));
        ASSERT_TRUE(f.app().RunUntil([&] { return f.Count("NextBall") > 0; }, 5));
        f.app().Seconds(1);
        EXPECT_EQ(f.Count("NextBall"), 1);
        EXPECT_EQ(f.Count("Score"), 0);
        ASSERT_NE(f.ball(), nullptr);
        EXPECT_NE(f.ball(), ball);
        EXPECT_EQ(Vec2(f.ball()->transform()->position()), f.ballPoint());
        EXPECT_FALSE(f.ball()->isFreezing());  // ready to aim
    }
}

}  // namespace
}  // namespace lh::test
