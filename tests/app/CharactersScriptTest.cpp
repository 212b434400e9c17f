// The character game's example script, played headless: the lesson, level 2 won with one wrong tap,
// level 3 lost by the clock, and nothing the scene names missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "games/characters/ModificationsManager.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

TEST(CharactersScript, WinsTheLessonAndLevelTwoThenLosesLevelThreeByTheClock) {
    std::ifstream in(std::string(LH_SOURCE_DIR) + "/scripts/characters.script");
    std::stringstream ss;
    ss << in.rdbuf();
    ASSERT_FALSE(ss.str().empty());
    test::TestApp::Config cfg;
    cfg.seed = 3;
    cfg.script = ss.str();
    test::TestApp app(cfg);
    app.Start("汉字找茬");
    app.Seconds(34);

    for (const char* level : {"汉字找茬/1", "汉字找茬/2", "汉字找茬/3"}) {
        EXPECT_EQ(app.TraceWith({"\"analytics\"", "level_start", level}).size(), 1u) << level;
        EXPECT_EQ(app.TraceWith({"\"analytics\"", "level_end", level}).size(), 1u) << level;
    }
    EXPECT_EQ(app.CountLog("胜利 计算分数"), 2);
    EXPECT_EQ(app.CountLog("点击到错别字"), 3);
    EXPECT_EQ(app.CountLog("点击到正确的文字"), 1);
    EXPECT_EQ(app.CountLog("失败"), 1);
    EXPECT_EQ(app.CountLog("----------------文字找茬失败加广告-----------"), 1);
    EXPECT_EQ(ModificationsManager::Instance()->levelIndex(), 3);
    EXPECT_EQ(Prefs::GetInt("ModiLevelIndex"), 3);
    EXPECT_NE(app.Find("againUI"), nullptr);
    for (const test::LogLine& l : app.Logs())
        if (l.level != LogLevel::Debug) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace lh
