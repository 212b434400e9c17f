// How often the spawners make cars: every 7.5 s in the story, every 1.5 s to (_timemax - 1) / 2 s
// (drawn in whole steps of the double-rate countdown) in the mini-game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

// Game times at which `sp` made a car over `seconds` (its countdown jumps up at each new car), and the
// countdowns it drew.
struct Spawns {
    std::vector<double> at;
    std::set<float> drawn;
};

Spawns Watch(TrafficFixture& f, StopCarPlaceOfBirth* sp, double seconds) {
    Spawns out;
    float last = sp->time();
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
        f.app().Frames(1);
        if (sp->time() > last) {
            out.at.push_back(Time::time());
            out.drawn.insert(sp->time());
        }
        last = sp->time();
    }
    return out;
}

TEST(TrafficSpawns, TheStoryMakesACarInEachLaneEvery7_5s) {
    TrafficFixture f(TrafficScene::kStory);
    f.RemovePedestrians();  // nobody is hit, so the level runs on
    for (const char* name : {"spawner0", "spawner1"}) {
        SCOPED_TRACE(name);
        auto* sp = f.app().Find(name)->GetComponent<StopCarPlaceOfBirth>();
        ASSERT_NE(sp, nullptr);
        const Spawns s = Watch(f, sp, 31);
        ASSERT_EQ(s.at.size(), 4u);
        for (size_t i = 1; i < s.at.size(); ++i) EXPECT_NEAR(s.at[i] - s.at[i - 1], 7.5, 0.02);
    }
}

TEST(TrafficSpawns, TheMiniGameDrawsEachIntervalFrom1_5sTo3sInHalfSeconds) {
    TrafficFixture f(TrafficScene::kMiniGame);
    f.RemovePedestrians();
    f.mgr()->_maxcar = 1000;  // the cars that leave count: keep the success panel away
    auto* sp = f.app().Find("spawner0")->GetComponent<StopCarPlaceOfBirth>();
    ASSERT_NE(sp, nullptr);
    ASSERT_EQ(sp->_timemax, 7);
    const Spawns s = Watch(f, sp, 80);
    ASSERT_GE(s.at.size(), 25u);
    std::set<double> intervals;
    for (size_t i = 1; i < s.at.size(); ++i) {
        const double d = s.at[i] - s.at[i - 1];
        const double step = std::round(d * 2) / 2;
        EXPECT_NEAR(d, step, 0.02);
        intervals.insert(step);
    }
    EXPECT_EQ(intervals, (std::set<double>{1.5, 2, 2.5, 3}));
    EXPECT_EQ(s.drawn, (std::set<float>{3, 4, 5, 6}));
}

}  // namespace
}  // namespace lh::test
