// The story "StopCar" played right and not at all: a child who stops the cars before the children
// reach the road never loses, however the press falls against a car's approach or however long the
// cars wait; a child who never presses does not win. Both lanes' cars are made at 0, 7.5, 15 s ...:
// the second pair reaches the stop line at about 11.8 s and has crossed the zebra by 13.8 s, the
// third pair reaches the line at 19.3 s, as the first two children step onto the road.
#include <gtest/gtest.h>

#include "games/traffic/TrafficLayout.h"
#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

bool HitSounded(TrafficFixture& f) {
    return !f.app().TraceWith({"\"effect\"", "\"Hit\""}).empty();
}

// Whether the car's body covers part of the zebra.
bool OnZebra(const StopCarTargetCar* car) {
    const TrafficLayout::Box& z = StoryLayout().zebras[0];
    const Rect b = car->gameObject()->GetComponents<BoxCollider2D>()[0]->bounds();
    return b.x < z.pos.x + z.size.x / 2 && b.x + b.w > z.pos.x - z.size.x / 2;
}

TEST(TrafficFairPlay, AStopPressedAnywhereAcrossACarsApproachFailsNothingAndAllFiveCross) {
    // Before the second pair of cars reaches the stop line, while it is on and over the line, and
    // after it has crossed; then the third pair's last second before the line, as the children come.
    std::vector<double> presses;
    for (double t = 10.5; t < 14.6; t += 0.25) presses.push_back(t);
    for (double t = 18.5; t < 19.3; t += 0.25) presses.push_back(t);
    uint64_t seed = 0;
    for (double at : presses) {
        seed = seed % 3 + 1;
        SCOPED_TRACE("press at " + std::to_string(at) + " s, seed " + std::to_string(seed));
        TrafficFixture f(TrafficScene::kStory, seed);
        f.app().Seconds(4.6);
        ASSERT_TRUE(f.app().Click("btnSkip"));
        f.app().Seconds(at - Time::time());
        f.PressLight();
        ASSERT_TRUE(f.light()->childbool());
        f.app().RunUntil([&] { return f.mgr()->car() == 5 || f.mgr()->failed(); }, 25);
        EXPECT_FALSE(f.mgr()->failed());
        EXPECT_FALSE(HitSounded(f));
        EXPECT_EQ(f.mgr()->car(), 5);
    }
}

TEST(TrafficFairPlay, TheLightHeldRedFor20sFailsNothingAndTheCarsQueueOffTheCrossing) {
    for (uint64_t seed : {1, 4}) {
        SCOPED_TRACE(seed);
        TrafficFixture f(TrafficScene::kStory, seed);
        // The tutorial ends by itself, then the child stops the cars and keeps them standing.
        ASSERT_TRUE(f.app().RunUntil([&] { return Time::time() > 5 && !f.app().Find("tipsGo"); }, 15));
        f.PressLight();
        const double from = Time::time();
        size_t mostStanding = 0;
        bool signShown = false;
        while (Time::time() - from < 20) {
            f.app().Frames(1);
            ASSERT_FALSE(f.mgr()->failed()) << "at " << Time::time();
            size_t standing = 0;
            for (StopCarTargetCar* c : f.cars()) {
                if (c->ismove()) continue;
                ++standing;
                EXPECT_FALSE(OnZebra(c)) << "at " << Time::time();
                signShown = signShown || c->transform()->GetChild(1)->gameObject()->activeSelf();
            }
            mostStanding = std::max(mostStanding, standing);
        }
        EXPECT_FALSE(HitSounded(f));
        EXPECT_EQ(f.mgr()->car(), 5);
        EXPECT_GE(mostStanding, 6u);  // three cars a lane: the later ones wait behind the first
        EXPECT_TRUE(signShown);

        // Let them go: the queues drive off one after the other without touching.
        f.PressLight();
        f.app().Seconds(8);
        EXPECT_FALSE(f.mgr()->failed());
        for (StopCarTargetCar* c : f.cars()) EXPECT_TRUE(c->ismove());
    }
}

TEST(TrafficFairPlay, WithNoPressACarHitsAChildAndTheStoryIsNotWon) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        TrafficFixture f(TrafficScene::kStory, seed);
        f.app().Seconds(40);
        EXPECT_TRUE(HitSounded(f));
        EXPECT_TRUE(f.mgr()->failed());
        EXPECT_LT(f.mgr()->car(), 5);
        EXPECT_FALSE(f.mgr()->finishScheduled());
        EXPECT_TRUE(f.SentOf("PLAY_GAMEOVER_ANIM").empty());
    }
}

}  // namespace
}  // namespace lh::test
