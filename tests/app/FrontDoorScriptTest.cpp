// The example script of the front door, played as a child would: the scenes come in order, no picture,
// sound or armature the scenes name is missing, and the voice speaks the run's language, in either one.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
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

// "NAME how" of every scene event, in order.
std::vector<std::string> Scenes(const test::TestApp& app) {
    std::vector<std::string> out;
    for (const std::string& line : app.TraceWith({"\"ev\":\"scene\""})) {
        auto field = [&](const std::string& key) {
            const std::string tag = "\"" + key + "\":\"";
            const size_t at = line.find(tag);
            if (at == std::string::npos) return std::string();
            const size_t from = at + tag.size();
            return line.substr(from, line.find('"', from) - from);
        };
        out.push_back(field("name") + " " + field("how"));
    }
    return out;
}

TEST(FrontDoorScript, ReachesTheDrawnStoryThroughTheHubWithNothingMissing) {
    const std::string script = ReadScript("front-door.script");
    ASSERT_FALSE(script.empty());
    const std::set<std::string> stories = {"寻找失物", "StopCar", "RepairBasketball", "厨房"};
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        test::TestApp::Config cfg;
        cfg.seed = 3;
        cfg.lang = lang;
        cfg.script = script;
        test::TestApp app(cfg);
        app.Start("游戏入口");
        app.Seconds(18);

        const std::vector<std::string> scenes = Scenes(app);
        ASSERT_GE(scenes.size(), 6u);
        const std::vector<std::string> hub = {"游戏入口 start", "关卡选择 router", "SceneLoading direct",
                                              "关卡选择 activate"};
        EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4), hub);
        const std::string story = scenes[4].substr(0, scenes[4].rfind(' '));
        EXPECT_TRUE(stories.count(story)) << scenes[4];
        EXPECT_EQ(scenes[4], story + " router");
        EXPECT_EQ(scenes[5], "SceneLoading direct");

        // Every voice line plays the run's own recording, unmuted.
        const std::vector<std::string> voices = app.TraceWith({"\"channel\":\"voices\""});
        EXPECT_FALSE(voices.empty());
        EXPECT_EQ(app.TraceWith({"\"channel\":\"voices\"", std::string("\"lang\":\"") + lang + "\"}"}).size(),
                  voices.size());

        for (const test::LogLine& l : app.Logs()) {
            if (l.level == LogLevel::Debug) continue;
            // A story scene that is not built yet is the router's one expected complaint.
            if (l.text == "scene '" + story + "' does not exist; nothing is loaded") continue;
            ADD_FAILURE() << l.text;
        }
    }
}

}  // namespace
}  // namespace lh
