// The exit panel on the Back key.
#include <gtest/gtest.h>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/ads/DesktopHost.h"
#include "shell/ads/DesktopHostOverlay.h"
#include "shell/ads/ParentalGate.h"
#include "shell/panels/UI_ExitGame.h"
#include "tests/shell/panels/PanelsTestSupport.h"

#include <memory>

namespace lh {
namespace {

using test::TestApp;

UI_ExitGame* Exit() {
    return UI_ExitGame::Instance();
}

TEST(ExitPanel, BackOpensItOnceStopsTimeAndItsButtonsCallTheHostOncePerPress) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    ASSERT_FALSE(Exit()->IsShown());
    app.Key(Key::Back);
    app.Frames(1);
    ASSERT_TRUE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(test::Effects(app, "按钮"), 1);
    const int index = Exit()->index();
    ASSERT_GE(index, 0);
    const SpreadUINode entry = Exit()->spreadUIList()[static_cast<size_t>(index)];
    EXPECT_TRUE(Exit()->_gameIcon->sprite());
    for (auto& img : Exit()->_imgs) EXPECT_TRUE(img->sprite()) << img->gameObject()->name();
    EXPECT_EQ(Canvas::Of(Exit()->objExitUI.get())->referenceResolution(), (Vec2{1920, 1080}));

    app.Key(Key::Back);  // shown already: nothing happens
    app.Frames(1);
    EXPECT_EQ(test::Effects(app, "按钮"), 1);
    EXPECT_EQ(Exit()->index(), index);

    ASSERT_TRUE(app.Click("btnGo"));
    app.Frames(1);
    EXPECT_EQ(test::HostCalls("RateUs", entry.Packname), 1);
    EXPECT_EQ(Time::timeScale(), 0);  // the game stays stopped behind the panel
    ASSERT_TRUE(app.Click("退出按钮"));
    app.Frames(1);
    EXPECT_EQ(test::Recorder().Count("ExitGame"), 1);
    ASSERT_TRUE(app.Click("取消按钮"));
    app.Frames(1);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(test::Recorder().Calls().size(), 2u);

    // A portrait screen gets the tall reference resolution.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    app.Frames(1);
    app.Key(Key::Back);
    app.Frames(1);
    EXPECT_EQ(Canvas::Of(Exit()->objExitUI.get())->referenceResolution(), (Vec2{1080, 2340}));
    Exit()->Close();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

TEST(ExitPanel, BackDoesNothingOnTheLoadingScene) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    SingletonNormal<SceneMgr>::Instance()->LoadNextScene("关卡选择");
    app.Frames(2);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "SceneLoading");
    app.Key(Key::Back);
    app.Frames(1);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "关卡选择"; }, 10));
    app.Frames(1);
    app.Key(Key::Back);  // the panel lives on into the hub
    app.Frames(1);
    EXPECT_TRUE(Exit()->IsShown());
    Exit()->Close();
}

// Back over a game that its own pause menu stopped: neither the suggestion nor closing the exit panel
// lets it run.
TEST(ExitPanel, CloseLeavesAPausedGamePaused) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    Time::SetTimeScale(0);
    app.Key(Key::Back);
    app.Frames(1);
    ASSERT_TRUE(Exit()->IsShown());
    ASSERT_TRUE(app.Click("btnGo"));
    app.Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(app.Click("取消按钮"));
    app.Frames(1);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
}

// From the traffic mini-game's failure panel (a car hits a child at about 10 s and time stops): Back
// at 11 s, the suggestion's "play now" at 12 s, a press on the pause button under the panel at 13 s
// (the panel in front takes it, so no pause menu opens under it), cancel at 14 s, the failure panel's
// way home at 15 s. The stopped game never runs behind the panel, cancel gives back the failure
// panel's stop, and the hub runs.
TEST(ExitPanel, FromAFailurePanelTheGameStaysStoppedAndTheWayHomeRunsTheHub) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp::Config cfg;
    cfg.seed = 1;
    cfg.script =
        "1 click btnSkip\n11 key back\n12 click btnGo\n13 click pauseBtn0\n14 click 取消按钮\n15 click "
        "againBtn1\n";
    TestApp app(cfg);
    app.Start("test");
    app.Seconds(11.5);
    ASSERT_TRUE(app.FindAny("againBar")->activeInHierarchy());
    ASSERT_TRUE(Exit()->IsShown());
    ASSERT_EQ(Time::timeScale(), 0);
    app.Seconds(1);
    EXPECT_EQ(test::Recorder().Count("RateUs"), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    app.Seconds(1);
    EXPECT_TRUE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);
    app.Seconds(1);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);  // the failure panel's stop, given back
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "关卡选择"; }, 4));
    app.Seconds(20 - Time::unscaledTime());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "关卡选择");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Exit()->IsShown());
}

// A scene change under the open panel closes it; its own stop, still holding, does not freeze the new
// scene.
TEST(ExitPanel, ASceneChangeUnderItsOwnStopLeavesTheNextSceneRunning) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    app.Key(Key::Back);
    app.Frames(1);
    ASSERT_TRUE(Exit()->IsShown());
    SceneManager::LoadScene("PanelsTestScene");
    app.Frames(2);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

// The window's parental gate lies over everything: Back closes it, as its close button does, and the
// exit panel does not open beneath it. Back works as before once the gate is gone, and Back over the
// gate that the exit panel's own suggestion opened leaves the panel as it was.
TEST(ExitPanel, BackClosesAnOpenParentalGateInstead) {
    TestApp app;
    auto owned = std::make_unique<DesktopHost>(HostSettings{});
    DesktopHost* host = owned.get();
    int opened = 0;
    host->SetUrlOpener([&opened](const std::string&) {
        ++opened;
        return true;
    });
    Host::Install(std::move(owned));
    app.Start("PanelsTestScene");
    app.Frames(2);
    ParentalGate* gate = host->Overlay()->gate;
    Host::Current().Call("RateMe");
    app.Frames(1);
    ASSERT_TRUE(gate->IsOpen());
    app.Key(Key::Back);
    app.Frames(1);
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);

    app.Key(Key::Back);
    app.Frames(1);
    ASSERT_TRUE(Exit()->IsShown());
    ASSERT_TRUE(app.Click("btnGo"));
    app.Frames(1);
    ASSERT_TRUE(gate->IsOpen());
    app.Key(Key::Back);
    app.Frames(1);
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_TRUE(Exit()->IsShown());
    EXPECT_EQ(opened, 0);
    Exit()->Close();
    Host::Install(std::make_unique<RecordingHost>());
}

// An unreadable catalogue suggests nothing; the panel still closes and quits.
TEST(ExitPanel, WithNoCatalogueItSuggestsNothingAndStillClosesAndQuits) {
    test::TempCatalogue cat("not json");
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    app.Key(Key::Back);
    app.Frames(1);
    ASSERT_TRUE(Exit()->IsShown());
    EXPECT_EQ(Exit()->index(), -1);
    EXPECT_FALSE(app.Find("gameIcon"));
    EXPECT_FALSE(app.Find("btnGo"));
    ASSERT_TRUE(app.Click("退出按钮"));
    app.Frames(1);
    EXPECT_EQ(test::Recorder().Count("ExitGame"), 1);
    ASSERT_TRUE(app.Click("取消按钮"));
    app.Frames(1);
    EXPECT_FALSE(Exit()->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(test::Recorder().Count("RateUs"), 0);
}

}  // namespace
}  // namespace lh
