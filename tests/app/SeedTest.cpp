// A run without a seed draws its own from the system: two such runs deal the hub's stories differently,
// and the seed a run reports in its trace replays it exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "hub/GameSelectMgr.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

struct HubRun {
    std::vector<std::string> trace;
    std::vector<int> stories;  // the hub's order of the four stories
    std::string seedLine;
};

HubRun PlayHub(test::TestApp::Config cfg) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    GameSelectMgr::_curLvArr.clear();
    test::TestApp app(cfg);
    app.Start("关卡选择");
    app.Seconds(3);
    HubRun r;
    // All but the seed's own lines, which say whether it was given.
    for (const std::string& line : app.TraceLines())
        if (line.find("\"ev\":\"seed\"") == std::string::npos &&
            line.find("\"text\":\"seed ") == std::string::npos)
            r.trace.push_back(line);
    r.stories = GameSelectMgr::_curLvArr;
    const auto seeds = app.TraceWith({"\"ev\":\"seed\""});
    if (seeds.size() == 1) r.seedLine = seeds[0];
    return r;
}

// The number after "seed": in the run's seed line.
uint64_t SeedOf(const std::string& line) {
    const size_t at = line.find("\"seed\":", line.find("\"ev\":\"seed\"") + 11);
    return at == std::string::npos ? 0 : std::stoull(line.substr(at + 7));
}

TEST(Seed, UnseededRunsDifferAndTheirTracedSeedReplaysThem) {
    test::TestApp::Config drawn;
    drawn.drawSeed = true;
    std::vector<HubRun> runs;
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 4; ++i) {
        runs.push_back(PlayHub(drawn));
        ASSERT_NE(runs.back().seedLine.find("\"given\":false"), std::string::npos) << runs.back().seedLine;
        ASSERT_EQ(runs.back().stories.size(), 4u);
        orders.insert(runs.back().stories);
    }
    EXPECT_NE(SeedOf(runs[0].seedLine), SeedOf(runs[1].seedLine));
    EXPECT_GT(orders.size(), 1u) << "four runs without a seed dealt the stories alike";

    // Given the seed the first run reported, a run is the same run again.
    test::TestApp::Config replay;
    replay.seed = SeedOf(runs[0].seedLine);
    const HubRun again = PlayHub(replay);
    EXPECT_NE(again.seedLine.find("\"given\":true"), std::string::npos) << again.seedLine;
    EXPECT_EQ(SeedOf(again.seedLine), replay.seed);
    EXPECT_EQ(again.stories, runs[0].stories);
    EXPECT_EQ(again.trace, runs[0].trace);
}

}  // namespace
}  // namespace lh
