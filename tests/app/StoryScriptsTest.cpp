// The example scripts of the two hub stories, played as a child would: from the hub's routing through
// the story scenes to the story's comic, with nothing missing on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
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

std::string Field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return {};
    const size_t from = at + tag.size();
    return line.substr(from, line.find('"', from) - from);
}

struct Played {
    std::vector<std::string> scenes;      // "NAME how", in order
    std::vector<std::string> comics;      // keys of "PLAY_GAMEOVER_ANIM"
    std::vector<std::string> complaints;  // warnings and errors
    std::map<std::string, int> logs;      // debug lines and how often each came
    int Count(const std::string& log) const { return logs.count(log) ? logs.at(log) : 0; }
};

Played Play(const std::string& script, uint64_t seed, double seconds) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    test::TestApp::Config cfg;
    cfg.seed = seed;
    cfg.script = ReadScript(script);
    EXPECT_FALSE(cfg.script.empty()) << script;
    test::TestApp app(cfg);
    app.Start("关卡选择");
    app.Seconds(seconds);
    Played p;
    for (const std::string& line : app.TraceWith({"\"ev\":\"scene\""}))
        p.scenes.push_back(Field(line, "name") + " " + Field(line, "how"));
    for (const std::string& line : app.TraceWith({"\"name\":\"PLAY_GAMEOVER_ANIM\""}))
        p.comics.push_back(Field(line, "key"));
    for (const test::LogLine& l : app.Logs()) {
        if (l.level == LogLevel::Debug)
            ++p.logs[l.text];
        else
            p.complaints.push_back(l.text);
    }
    return p;
}

TEST(StoryScripts, FindItemPlaysFromTheHubToComicOne) {
    const Played p = Play("find-item.script", 3, 50);
    const std::vector<std::string> scenes = {"关卡选择 start", "寻找失物 router", "SceneLoading direct",
                                             "寻找失物 activate"};
    EXPECT_EQ(p.scenes, scenes);
    EXPECT_EQ(p.comics, std::vector<std::string>{"Level1"});
    EXPECT_EQ(p.Count("物体正确音效"), 4);
    EXPECT_EQ(p.Count("物体错误音效"), 1);
    EXPECT_EQ(p.Count("完成寻找失物关卡"), 1);
    EXPECT_EQ(p.complaints, std::vector<std::string>{});
}

TEST(StoryScripts, KitchenPlaysEveryDrawingAndComesBackToComicFour) {
    const Played p = Play("kitchen.script", 5, 45);
    const std::vector<std::string> scenes = {"关卡选择 start",    "厨房 router",     "SceneLoading direct",
                                             "厨房 activate",     "疏通管道 router", "SceneLoading direct",
                                             "疏通管道 activate", "厨房 router",     "SceneLoading direct",
                                             "厨房 activate"};
    EXPECT_EQ(p.scenes, scenes);
    EXPECT_EQ(p.comics, std::vector<std::string>{"Level4"});
    EXPECT_EQ(p.Count("完成一笔画音效"), 4);
    EXPECT_EQ(p.Count("完成一笔画关卡"), 1);
    // Every cell but the starts once, and the three cells drawn before the restart once more.
    EXPECT_EQ(p.Count("一笔画物体移动"), 5 + 8 + 10 + 13 + 3);
    EXPECT_EQ(p.complaints, std::vector<std::string>{});
}

}  // namespace
}  // namespace lh
