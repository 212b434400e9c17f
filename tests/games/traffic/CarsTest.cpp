// Cars of the mini-game's first layout ("Street": the lower lane drives right, its stop line's
// collider at x -1.45, its exit wall at x 9.8): stopping, queueing, crashing, leaving and spawning.
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

// Rows are told apart by y alone, so cars placed at this y with different x values drive in one
// line and can meet nose to tail.
constexpr float kLane = -0.8f;  // lower lane, heading right
constexpr int kRight = -90;

// Reads the centre of the car, not its front: the body reaches 0.85 to either side, so edge checks
// add or subtract that.
float X(const StopCarTargetCar* c) {
    return c->transform()->position().x;
}

// With the sensor off, only body contact counts: the stop line still halts the first car, but
// nothing warns the second before it hits the first one's rear.
TEST(TrafficCars, WithTheSensorOffCarsDoNotQueueAndARearEndCrashFailsTheLevel) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    f.PressLight();
    StopCarTargetCar* front = f.PlaceCar({-4, kLane}, kRight, false);
    f.app().Seconds(2);
    ASSERT_FALSE(front->ismove());
    EXPECT_LT(X(front), -1.45f);
    EXPECT_FALSE(f.mgr()->failed());
    // Placed only once the first car stands, so the crash comes from this one driving up behind.
    // Its front starts at -7.15, well clear of the standing car.
    f.PlaceCar({-8, kLane}, kRight, false);
    ASSERT_TRUE(f.app().RunUntil([&] { return f.mgr()->failed(); }, 4));
    f.app().Seconds(0.2);
    EXPECT_TRUE(f.app().Find("againBar") != nullptr);
    // Failing the level also freezes game time.
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(TrafficCars, ACarLeavingCountsOnlyWithItsFrontSensorOn) {
    for (bool sensor : {false, true}) {
        SCOPED_TRACE(sensor);
        TrafficFixture f(TrafficScene::kMiniGame);
        f.ClearTraffic();
        StopCarTargetCar* car = f.PlaceCar({7, kLane}, kRight, sensor);
        // The car is destroyed on leaving, so the wait goes through a Ref that turns empty instead
        // of touching a dangling pointer.
        Ref<StopCarTargetCar> ref(car);
        ASSERT_TRUE(f.app().RunUntil([&] { return !ref; }, 3));
        EXPECT_EQ(f.mgr()->car(), sensor ? 1 : 0);
    }
}

TEST(TrafficCars, WithTheSensorOnACarStopsBehindAStandingOneAndMovesOn0_6sAfterItLeft) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    f.PressLight();
    StopCarTargetCar* front = f.PlaceCar({-4, kLane}, kRight, true);
    StopCarTargetCar* back = f.PlaceCar({-8, kLane}, kRight, true);
    f.app().Seconds(4);
    ASSERT_FALSE(front->ismove());
    ASSERT_FALSE(back->ismove());
    EXPECT_FALSE(f.mgr()->failed());
    // Rear edge of the front car minus front edge of the back one. With centres at -2.4 and -4.8
    // that is -3.25 - (-3.95) = 0.7, inside the sensor's reach of 0.8; the upper bound leaves 0.05
    // of slack.
    const float gap = (X(front) - 0.85f) - (X(back) + 0.85f);
    EXPECT_GT(gap, 0.1f);
    EXPECT_LT(gap, 0.85f);

    f.PressLight();
    ASSERT_TRUE(f.app().RunUntil([&] { return front->ismove(); }, 1));
    // The back car's sensor lets go of the front car within a frame or two of its moving off.
    const double left = Time::time();
    // The restart delay runs anew for each car in the queue: the back one counts from the front
    // one moving off, not from the press.
    ASSERT_TRUE(f.app().RunUntil([&] { return back->ismove(); }, 2));
    EXPECT_NEAR(Time::time() - left, StopCarTargetCar::kRestartDelay, 0.06);
    EXPECT_FALSE(f.mgr()->failed());
}

TEST(TrafficCars, OnlyACarInItsOwnSensorStopsACar) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    // The back car is faster and catches up: its sensor reaches the front car, which drives on.
    StopCarTargetCar* front = f.PlaceCar({-6, kLane}, kRight, true, 1);
    // The bodies start 1.3 apart and close at 2 units a second, so the 0.8 sensor touches after
    // about 0.25 s, long before a crash.
    StopCarTargetCar* back = f.PlaceCar({-9, kLane}, kRight, true, 3);
    ASSERT_TRUE(f.app().RunUntil([&] { return !back->ismove(); }, 3));
    const float x = X(front);
    f.app().Seconds(0.3);
    // Contact is one-way: being inside another car's sensor must not stop the car ahead.
    EXPECT_TRUE(front->ismove());
    EXPECT_GT(X(front), x);
    EXPECT_FALSE(f.mgr()->failed());
}

// The stop line's collider in this lane spans x -1.55 .. -1.35, the zebra starts at -0.9; the car's
// body is 1.7 long, its sensor reaches 0.8 beyond its front.
TEST(TrafficCars, ACarAlreadyOverTheStopLineWhenItComesOnDrivesOnAndAnyOtherStopsOffTheZebra) {
    struct Case {
        float front;  // x of the body's front when the light turns red
        bool stops;
    };
    // At -1.9 the sensor already overlaps the line when it comes on, and at -1.45 the body is 0.1
    // into it; both must still stop. At -1.0 and 0.2 the front is past the line's far edge at
    // -1.35 while the rear is still behind it, and those cars must drive on.
    const Case cases[] = {{-3.0f, true}, {-1.9f, true}, {-1.45f, true}, {-1.0f, false}, {0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        TrafficFixture f(TrafficScene::kMiniGame);
        f.ClearTraffic();
        // Speed 0 holds the car in place while physics settles. No frame runs between setting the
        // speed and the press, so the front is exactly at the case's x when the light turns red.
        StopCarTargetCar* car = f.PlaceCar({c.front - 0.85f, kLane}, kRight, true, 0);
        f.app().Frames(2);
        car->SetSpeed(2);
        f.PressLight();
        f.app().Seconds(1.5);
        EXPECT_EQ(car->ismove(), !c.stops);
        if (c.stops) {
            // The front must stay at least 0.2 short of the zebra, so the -1.45 case has only 0.35
            // to stop in.
            EXPECT_LT(X(car) + 0.85f, -0.9f - 0.2f);
        }
        EXPECT_FALSE(f.mgr()->failed());
    }
}

TEST(TrafficCars, AStopLineSwitchedOffAndOnBeforeTheCarRestartsKeepsItStanding) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    f.PressLight();
    StopCarTargetCar* car = f.PlaceCar({-5, kLane}, kRight, true);
    ASSERT_TRUE(f.app().RunUntil([&] { return !car->ismove(); }, 3));
    const float x = X(car);
    f.PressLight();  // go: it would start 0.6 s later
    f.app().Seconds(0.3);
    // Red returns at 0.3 s, halfway through the 0.6 s delay. The pending start must be dropped, or
    // the car would drive over the red line at 0.6 s.
    f.PressLight();  // red again first
    f.app().Seconds(1.5);
    EXPECT_FALSE(car->ismove());
    EXPECT_NEAR(X(car), x, 1e-3);
    f.PressLight();
    f.app().Seconds(0.7);
    EXPECT_TRUE(car->ismove());
}

TEST(TrafficCars, TheImpatienceSignShowsAfter7_5sOfStandingAndGoesWhenTheCarMoves) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    f.PressLight();
    // The front starts at -1.65, only 0.1 from the line, so the car stops almost at once and the
    // standing time is easy to measure.
    StopCarTargetCar* car = f.PlaceCar({-2.5f, kLane}, kRight, false);
    GameObject* sign = car->transform()->GetChild(1)->gameObject();
    ASSERT_TRUE(f.app().RunUntil([&] { return !car->ismove(); }, 2));
    // 7.4 s and then 7.6 s bracket the 7.5 s threshold.
    f.app().Seconds(7.4);
    EXPECT_FALSE(sign->activeSelf());
    f.app().Seconds(0.2);
    EXPECT_TRUE(sign->activeSelf());
    f.PressLight();
    f.app().Seconds(0.7);
    EXPECT_TRUE(car->ismove());
    EXPECT_FALSE(sign->activeSelf());
}

TEST(TrafficCars, WhilePausedPressesAreIgnoredAndNothingMovesOrSpawns) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.app().Seconds(2);
    const size_t cars = f.cars().size();
    ASSERT_GT(cars, 0u);
    const float x = X(f.cars().front());
    const float y = f.pedestrians().front()->transform()->position().y;
    Time::SetTimeScale(0);
    f.PressLight();
    f.app().Seconds(5);
    EXPECT_FALSE(f.light()->childbool());
    EXPECT_EQ(f.cars().size(), cars);
    // Exact equality is intended: with time scale 0 the position may not drift at all.
    EXPECT_EQ(X(f.cars().front()), x);
    EXPECT_EQ(f.pedestrians().front()->transform()->position().y, y);
    Time::SetTimeScale(1);
    f.PressLight();
    EXPECT_TRUE(f.light()->childbool());
}

TEST(TrafficCars, ANinthCarAtTheStopLineIsNotRecordedAndStillStartsOnItsOwnTriggerExit) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    // Nine lanes' worth of stop line, one car a row.
    StopCarTrafficLight* light = f.light();
    const Vec3 at = light->transform()->position();
    auto* line = f.stopLine()->AddComponent<BoxCollider2D>();
    line->SetIsTrigger(true);
    line->SetSize({0.2f, 9.6f});
    // The offset is local, so subtracting the light's position centres the collider at world
    // (-1.45, 0), spanning y -4.8 to 4.8. This relies on the stop line object sharing the light's
    // position.
    line->SetOffset({-1.45f - at.x, -at.y});
    f.PressLight();
    std::vector<StopCarTargetCar*> row;
    // Rows run from y -4.2 to 4.2. Each car starts 0.3 further back than the one before, so they
    // arrive in index order and row[8] finds the slots already full.
    for (int i = 0; i < 9; ++i)
        row.push_back(f.PlaceCar(
            {-3.5f - 0.3f * static_cast<float>(i), -4.2f + 1.05f * static_cast<float>(i)}, kRight, false));
    f.app().Seconds(3);
    for (auto* c : row) ASSERT_FALSE(c->ismove());
    EXPECT_EQ(light->carcount(), StopCarTrafficLight::kSlots);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(light->IsRecorded(row[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(light->IsRecorded(row[8]));

    f.PressLight();
    // The press empties the record at once, before any car has moved.
    EXPECT_EQ(light->carcount(), 0);
    f.app().Seconds(0.7);
    // Includes the unrecorded ninth car, which the light cannot restart from its record.
    for (auto* c : row) EXPECT_TRUE(c->ismove());
}

TEST(TrafficCars, ASpawnerWaitsWhileAStandingCarCoversItsSpawnPoint) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.ClearTraffic();
    GameObject* spawner = f.app().Find("spawner0");
    ASSERT_NE(spawner, nullptr);
    auto* sp = spawner->GetComponent<StopCarPlaceOfBirth>();
    const Vec3 p = spawner->transform()->position();
    // The blocker's body begins 0.05 past the spawn point, but a new car reaches 0.85 ahead of it,
    // so the two would overlap by 0.8.
    StopCarTargetCar* blocker = f.PlaceCar({p.x + 0.9f, p.y}, kRight, false, 0);
    f.app().Frames(2);
    EXPECT_EQ(sp->CreateCar(), nullptr);
    // A refused spawn sets the timer to the retry interval, so the spawner tries again later.
    EXPECT_EQ(sp->time(), StopCarPlaceOfBirth::kRetry);
    Destroy(blocker->gameObject());
    f.app().Frames(1);
    GameObject* made = sp->CreateCar();
    ASSERT_NE(made, nullptr);
    // Index 1 is the front sensor; index 0 is the body.
    EXPECT_TRUE(made->GetComponents<BoxCollider2D>()[1]->enabled());  // the layout's sensor setting
    EXPECT_EQ(made->GetComponent<StopCarTargetCar>()->speed(), 2.5f);
}

}  // namespace
}  // namespace lh::test
