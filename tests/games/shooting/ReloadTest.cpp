// A reloaded shooting scene makes its first ball in the manager's Start; the ball's own Start puts it
// on the launch point before any physics step, so it never meets a basket on the way there.
#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "platform/scene/SceneManager.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

TEST(ShootingReload, ANewBallNeverScoresOrLeavesBeforeAThrow) {
    ShootingFixture f;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);  // a new basket place each time
        SceneManager::LoadScene(ShootingScene::kName);
        f.app().Frames(1);  // the load happens at the end of this frame
        f.app().Seconds(0.5);
        BallCtrl* ball = f.ball();
        ASSERT_NE(ball, nullptr);
        const Vec3 p = ball->transform()->position();
        EXPECT_NEAR(p.x, f.ballPoint().x, 1e-4f);
        EXPECT_NEAR(p.y, f.ballPoint().y, 1e-4f);
    }
    EXPECT_EQ(f.Count("Score"), 0);
    EXPECT_EQ(f.app().CountLog("--------进球了---------"), 0);
    EXPECT_EQ(f.Count("NextBall"), 0);
}

}  // namespace
}  // namespace lh::test
