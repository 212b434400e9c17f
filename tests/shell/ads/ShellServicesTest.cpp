// Toasts through the host and the analytics behaviours.
#include <gtest/gtest.h>

#include "platform/base/Analytics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "shell/ads/AlertTool.h"
#include "shell/ads/UI_Analytics.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::TestApp;

// Builds a small scene with one analytics object and a start and an end reporter for the same
// level, then reads the results from the recording host and the run's trace. Loading the scene a
// second time separates what happens once per run from what happens once per load.
SceneRegistrar analyticsScene("AnalyticsTestScene", [] {
    BuildScope scope;
    auto* a = GameObject::Create("Analytics")->AddComponent<UI_Analytics>();
    a->analyticsId = "key-1";
    a->channelName = "test";
    GameObject::Create("Start")->AddComponent<UI_AnalyticsStartLevel>()->levelName = "投篮游戏";
    GameObject::Create("End")->AddComponent<UI_AnalyticsEndLevel>()->levelName = "投篮游戏";
});

TEST(ShellServices, ToastGoesToTheHost) {
    TestApp app;
    app.Start("AnalyticsTestScene");
    AlertTool::Instance()->Toast("已保存");
    // The reference cast throws if another kind of host is installed, which fails the test at
    // once.
    auto& rec = dynamic_cast<RecordingHost&>(Host::Current());
    ASSERT_EQ(rec.Count("ShowAlert"), 1);
    // Comparing with an optional also fails when the toast was sent without an argument.
    EXPECT_EQ(rec.Calls().back().arg, std::optional<std::string>("已保存"));
}

TEST(ShellServices, AnalyticsStartOnceAndReportLevels) {
    TestApp app(TestApp::Config::PlatformOnly());  // the scene's own copy is the first
    app.Start("AnalyticsTestScene");
    app.Frames(2);
    EXPECT_TRUE(Analytics::Started());
    EXPECT_EQ(Analytics::LogEnabled(), Log::kDebugBuild);
    EXPECT_EQ(app.TraceWith({"\"ev\":\"analytics\"", "\"op\":\"start\"", "key-1"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_start\"", "投篮游戏"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_end\"", "投篮游戏"}).size(), 1u);
    // The first copy wins across scene loads; the later copy removes itself and starts nothing.
    SceneManager::LoadScene("AnalyticsTestScene");
    app.Frames(3);
    EXPECT_EQ(GameObject::FindObjectsOfType<UI_Analytics>().size(), 1u);
    EXPECT_EQ(app.TraceWith({"\"op\":\"start\""}).size(), 1u);
    // The level reporters have no such guard: the second load reports the level again, giving two,
    // while the start count stays at one.
    EXPECT_EQ(app.TraceWith({"\"op\":\"level_start\""}).size(), 2u);
}

}  // namespace
}  // namespace lh
