// The traffic game's example scripts, played as a child would: the story from the hub's routing to
// comic 2, and the mini-game through its three layouts; nothing the scenes name is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::ReadScript;

void ExpectNoComplaints(const test::TestApp& app) {
    for (const test::LogLine& l : app.Logs())
        if (l.level != LogLevel::Debug) ADD_FAILURE() << l.text;
}

TEST(TrafficScripts, TheStoryPlaysFromTheHubToComicTwo) {
    const std::string script = ReadScript("traffic-story.script");
    ASSERT_FALSE(script.empty());
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        test::TestApp::Config cfg;
        cfg.seed = 1;
        cfg.lang = lang;
        cfg.script = script;
        test::TestApp app(cfg);
        app.Start("关卡选择");
        app.Seconds(52);
        EXPECT_EQ(app.TraceWith({"\"scene\"", "\"StopCar\"", "activate"}).size(), 1u);
        EXPECT_EQ(app.TraceWith({"\"analytics\"", "level_start", "StopCar/1"}).size(), 1u);
        EXPECT_EQ(app.TraceWith({"\"effect\"", "\"Pass\""}).size(), 5u);
        EXPECT_TRUE(app.TraceWith({"\"timescale\""}).empty());  // never failed, never paused
        EXPECT_EQ(app.TraceWith({"\"msg\"", "PLAY_GAMEOVER_ANIM", "Level2"}).size(), 1u);
        EXPECT_NE(app.FindAny("Comic2(Clone)"), nullptr);
        ExpectNoComplaints(app);
    }
}

TEST(TrafficScripts, TheMiniGamePlaysItsThreeLayouts) {
    const std::string script = ReadScript("traffic-mini-game.script");
    ASSERT_FALSE(script.empty());
    test::TestApp::Config cfg;
    cfg.seed = 1;
    cfg.script = script;
    test::TestApp app(cfg);
    app.Start("test");
    app.Seconds(94);
    for (const char* level : {"test/1", "test/2", "test/3"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(app.TraceWith({"\"analytics\"", "level_end", level}).size(), 1u);
    }
    EXPECT_NE(app.Find("TwoRoads(Clone)"), nullptr);
    EXPECT_NE(app.Find("nextBar"), nullptr);  // the third success panel is up
    EXPECT_TRUE(app.TraceWith({"车祸关卡失败"}).empty());
    ExpectNoComplaints(app);
}

}  // namespace
}  // namespace lh
