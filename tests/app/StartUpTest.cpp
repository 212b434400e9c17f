// The app's start-up: every first scene gets the entrance's long-lived services, once each and in the
// entrance's order; the advert start-up runs before the first advert; a scripted session from the front
// door through a shooting level leaves the analytics file of a real session.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/VoiceManager.h"
#include "hub/LongLivedServices.h"
#include "platform/base/Analytics.h"
#include "platform/scene/SceneManager.h"
#include "shell/ads/UI_Analytics.h"
#include "shell/ads/UI_ShowAd.h"
#include "shell/panels/LoadMoreOfUs.h"
#include "shell/panels/UI_ExitGame.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The service objects kept across scene loads, in the order they are kept.
std::vector<std::string> KeptServices() {
    const std::vector<std::string>& names = LongLivedServiceNames();
    std::vector<std::string> out;
    GameObject::VisitAll(true, [&](const GameObject& g) {
        if (g.keptAcrossLoads() && !g.transform()->parent() &&
            std::find(names.begin(), names.end(), g.name()) != names.end())
            out.push_back(g.name());
        return true;
    });
    return out;
}

// Index of the first log line with exactly this text, or -1.
int LogIndex(const test::TestApp& app, const std::string& text) {
    const auto& logs = app.Logs();
    for (size_t i = 0; i < logs.size(); ++i)
        if (logs[i].text == text) return static_cast<int>(i);
    return -1;
}

test::TestApp::Config English(const std::string& script = "") {
    test::TestApp::Config cfg;
    cfg.seed = 3;
    cfg.lang = "en";
    cfg.script = script;
    return cfg;
}

void ExpectOneOfEach() {
    EXPECT_EQ(GameObject::FindObjectsOfType<VoiceManager>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<UI_ShowAd>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<UI_Analytics>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<UI_ExitGame>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<LoadMoreOfUs>().size(), 1u);
}

TEST(StartUp, EveryFirstSceneGetsTheEntrancesServicesOnceEachInTheirOrder) {
    // The language sets itself on creation and is not kept; the rest live on.
    const std::vector<std::string> kept = {"VoiceManager", "AudioManager", "UI_ShowAd",
                                           "UI_ExitGame",  "LoadMoreOfUs", "UI_Analytics"};
    for (const char* first : {"游戏入口", "投篮游戏", "关卡选择"}) {
        SCOPED_TRACE(first);
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        test::TestApp app(English());
        app.Start(first);
        app.Frames(2);
        EXPECT_EQ(KeptServices(), kept);
        ExpectOneOfEach();
        EXPECT_FALSE(LanguageLocalization::IsChinese);
        // The advert start-up and the analytics service ran in the first frame.
        EXPECT_TRUE(UI_ShowAd::Instance()->StartUpFinished());
        EXPECT_EQ(app.CountLog("时间戳已经过期"), 1);
        EXPECT_TRUE(Analytics::Started());
        EXPECT_EQ(app.TraceWith({"\"ev\":\"analytics\"", "\"op\":\"start\""}).size(), 1u);

        // A later visit to the entrance adds nothing: its copies remove themselves.
        SceneManager::LoadScene("游戏入口");
        app.Frames(2);
        EXPECT_EQ(KeptServices(), kept);
        ExpectOneOfEach();
        EXPECT_EQ(app.CountLog("时间戳已经过期"), 1);
        EXPECT_EQ(app.TraceWith({"\"op\":\"start\""}).size(), 1u);
    }
}

// Straight into the shooting game, the clock run out and the offer declined: the advert start-up has
// settled the switches long before the lost level asks for the first advert.
TEST(StartUp, DirectStartSettlesTheAdvertSwitchesBeforeTheFirstAdvert) {
    test::TestApp app(English("1.6 click btnStart\n63 click exitBtn\n"));
    app.Start("投篮游戏");
    app.Seconds(64);
    const int settled = LogIndex(app, "时间戳已经过期");
    const int shown = LogIndex(app, "弹插屏");
    ASSERT_GE(settled, 0);
    ASSERT_GE(shown, 0);
    EXPECT_LT(settled, shown);
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_end\"", "投篮游戏/1"}).size(), 1u);
}

// The example session: front door, hub, shooting game, the clock run out, a video that was not
// finished (a scripted host callback), the lost level and its reload.
TEST(StartUp, ScriptedSessionLeavesTheAnalyticsOfARealSession) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    const std::string script = ReadFile(std::string(LH_SOURCE_DIR) + "/scripts/shooting-session.script");
    ASSERT_FALSE(script.empty());
    test::TestApp app(English(script));
    app.Start("游戏入口");
    app.Seconds(80);

    std::vector<std::string> events;
    std::istringstream file(ReadFile(Analytics::EventFile()));
    for (std::string line; std::getline(file, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        events.push_back(e["op"].get<std::string>() + " " + e["name"].get<std::string>());
        EXPECT_TRUE(e["time"].is_number_integer()) << line;
        if (e["op"] == "start") {
            EXPECT_EQ(e["channel"], "desktop");
        }
    }
    const std::vector<std::string> session = {"start littlehelpers", "level_start 投篮游戏/1",
                                              "level_end 投篮游戏/1", "level_start 投篮游戏/1"};
    EXPECT_EQ(events, session);

    // The road it took, with the catalogue's shapes: messages sent with no entity.
    EXPECT_EQ(app.TraceWith({R"("name":"ShowMoreGameItem","entity":null})"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({R"("ev":"host","method":"ShowVideoAD")"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({R"("name":"WVExitBasketball","entity":null})"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({R"("name":"投篮游戏","how":"direct")"}).size(), 1u);
    for (const test::LogLine& l : app.Logs())
        if (l.level != LogLevel::Debug) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace lh
