// Pedestrians: crossing to the far side, and being hit by a car.
#include <gtest/gtest.h>

#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

TEST(TrafficPedestrians, AChildAtTheFarSideIsHappyCountsAndWalksOn) {
    TrafficFixture f(TrafficScene::kMiniGame);
    // With the spawners off and the cars destroyed, the children cross undisturbed, so the first
    // count comes from a child that reached the far side.
    f.ClearTraffic(true);
    StopCarLevelPlayer* p = f.pedestrians().front();
    ASSERT_TRUE(f.app().RunUntil([&] { return f.mgr()->car() == 1; }, 10));
    EXPECT_TRUE(p->isPause());
    EXPECT_EQ(f.ui()->_carcount->text(), "1/5");
    EXPECT_FALSE(f.app().TraceWith({"\"effect\"", "\"Pass\""}).empty());
    EXPECT_FALSE(f.app().TraceWith({"\"voices\"", "失物6"}).empty());
    const float y = p->transform()->position().y;
    ASSERT_TRUE(f.app().RunUntil([&] { return !p->isPause(); }, 3));
    f.app().Seconds(0.5);
    // The child walks towards smaller y, so half a second after its pause ends y must have dropped
    // by more than 0.5.
    EXPECT_LT(p->transform()->position().y, y - 0.5f);
}

TEST(TrafficPedestrians, AChildHitByACarPlaysHitThenTheLevelFailsAndTheChildIsGone) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic(true);
    StopCarLevelPlayer* p = f.pedestrians().front();
    // The Ref turns false once the child is destroyed, which a raw pointer cannot show; p is last
    // read in the wait for the hit.
    Ref<StopCarLevelPlayer> ref(p);
    // A car on the upper lane, timed to meet the first child on the crossing.
    const Vec3 at = p->transform()->position();
    f.app().RunUntil([&] { return p->transform()->position().y < 2.2f; }, 10);
    // The car starts 2.2 to the right of the child and heads left towards it. Only x is taken from
    // the saved position, because the child has moved on in y since then.
    StopCarTargetCar* car = f.PlaceCar({at.x + 2.2f, 0.8f}, 90, false, 2);
    ASSERT_TRUE(f.app().RunUntil([&] { return p->isHit(); }, 3));
    EXPECT_FALSE(car->impactbool());
    EXPECT_FALSE(f.mgr()->failed());
    ASSERT_TRUE(f.app().RunUntil([&] { return f.mgr()->failed(); }, 2));
    f.app().Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(f.app().TraceWith({"\"effect\"", "\"Hit\""}).empty());
}

}  // namespace
}  // namespace lh::test
