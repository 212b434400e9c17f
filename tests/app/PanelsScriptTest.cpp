// The example script of the shell's panels, played from the start screen to the hub: every panel opens,
// each host call is made once, Back does nothing on the loading scene, and the recommendation opens at a
// pause after 180 s of play.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/scene/Host.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::ReadScript;

TEST(PanelsScript, OpensEveryPanelAndCallsTheHostOncePerPress) {
    const std::string script = ReadScript("panels.script");
    ASSERT_FALSE(script.empty());
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        test::TestApp::Config cfg;
        cfg.seed = 3;
        cfg.lang = lang;
        cfg.script = script;
        test::TestApp app(cfg);
        app.Start("游戏入口");
        app.Seconds(192);
        EXPECT_TRUE(app.Find("自动弹出游戏推荐Canvas(Clone)"));  // opened at the pause of 190 s
        app.Seconds(2);

        std::vector<std::string> calls;
        for (const auto& c : dynamic_cast<RecordingHost&>(Host::Current()).Calls())
            calls.push_back(c.method + " " + c.arg.value_or(""));
        const std::vector<std::string> expected = {"OpenWebSite https://www.example.com/littlehelpers",
                                                   "GoToProtocol ",
                                                   "SendEmail ",
                                                   "SendQQMsg ",
                                                   "RateUs com.example.numbertrain",
                                                   "RateUs com.example.firefighter"};
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(app.HasLog("MoreOfUsCanvas_OpenApp首次展示"));
        // The music switch went off and on again.
        EXPECT_EQ(app.TraceWith({"\"ev\":\"pref\"", "\"key\":\"BGMVolume\"", "\"value\":0}"}).size(), 1u);
        const auto bgm = app.TraceWith({"\"ev\":\"pref\"", "\"key\":\"BGMVolume\""});
        ASSERT_FALSE(bgm.empty());
        EXPECT_NE(bgm.back().find("\"value\":0.4"), std::string::npos);
        // Back opened the exit panel on the start screen, on the hub and at 190 s; not on the loading scene.
        EXPECT_EQ(app.TraceWith({"\"ev\":\"timescale\"", "\"value\":0"}).size(), 3u);
        EXPECT_EQ(app.TraceWith({"\"ev\":\"scene\"", "\"name\":\"关卡选择\"", "\"how\":\"activate\""}).size(),
                  1u);
        EXPECT_FALSE(app.Find("自动弹出游戏推荐Canvas(Clone)"));  // its back button hid it
        for (const auto& l : app.Logs())
            EXPECT_TRUE(l.text.find("no active object") == std::string::npos &&
                        l.text.find("no picture") == std::string::npos &&
                        l.text.find("找不到音频文件") == std::string::npos)
                << l.text;
    }
}

}  // namespace
}  // namespace lh
