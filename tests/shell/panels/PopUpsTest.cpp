// The timed pop-ups: the play clock, the quiet moments and the pop-ups' own behaviour.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "shell/panels/LoadMoreOfUs.h"
#include "shell/panels/SpreadUI.h"
#include "shell/panels/UINotifier.h"
#include "tests/shell/panels/PanelsTestSupport.h"

namespace lh {
namespace {

using test::TestApp;

SceneRegistrar popUpScene("PopUpTestScene", [] {});

bool Open(const TestApp& app, const std::string& templateName) {
    return app.Find(templateName + "(Clone)") != nullptr;
}

const std::string kRec = "自动弹出游戏推荐Canvas";
const std::string kRate = "自动弹出评分Canvas";
const std::string kHint = "自动弹出小游戏点击提示Canvas";

TEST(PopUps, OpenOnlyAtQuietMomentsOnPlayTimeAndOnceEach) {
    TestApp app;
    app.Start("PopUpTestScene");
    app.Seconds(200);
    EXPECT_FALSE(Open(app, kRec));  // played past 180 s, but never paused
    Time::SetTimeScale(0);
    app.Frames(1);
    EXPECT_TRUE(Open(app, kRec));  // pausing at 200 s: at once
    EXPECT_FALSE(Open(app, kRate));
    app.Seconds(300);  // paused time does not count
    EXPECT_FALSE(Open(app, kRate));
    EXPECT_NEAR(LoadMoreOfUs::Instance()->time(), 200, 0.1);
    Time::SetTimeScale(1);
    Destroy(app.Find(kRec + "(Clone)"));
    app.Seconds(165);  // 365 s of play, without a pause
    EXPECT_FALSE(Open(app, kRate));
    EXPECT_FALSE(Open(app, kHint));  // not the start screen, no suitable screen
    Time::SetTimeScale(0);
    app.Frames(1);
    EXPECT_TRUE(Open(app, kRate));
    EXPECT_FALSE(Open(app, kRec));  // once per run
    app.Frames(1);
    EXPECT_TRUE(app.HasLog("RateUsCanvas-》Show"));
    Time::SetTimeScale(1);

    // A suitable screen opens the window for the hint (past 240 s).
    GameObject* screen = GameObject::Create("screen");
    screen->AddComponent<UINotifier>();
    app.Frames(1);
    EXPECT_TRUE(LoadMoreOfUs::Instance()->isRightTime);
    EXPECT_TRUE(Open(app, kHint));
    screen->SetActive(false);
    app.Frames(1);
    EXPECT_FALSE(LoadMoreOfUs::Instance()->isRightTime);
    app.Seconds(4.1);
    EXPECT_FALSE(Open(app, kHint));  // the hint removes itself after 4 s
    EXPECT_EQ(app.TraceWith({"\"ev\":\"sound\"", "点击这里还有好玩的游戏哦"}).size(), 1u);
}

TEST(PopUps, TheHintOpensOnTheStartScreenWithoutASuitableScreen) {
    TestApp app;
    app.Start("游戏入口");
    LoadMoreOfUs::Instance()->miniTimer = 1;
    app.Seconds(1.1);
    EXPECT_TRUE(Open(app, kHint));
}

// The hint's finger points at the more-games entry, which the settings panel covers: the settings
// panel is no moment for the hint, nor for its line.
TEST(PopUps, TheSettingsPanelOpensNoHint) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(1);
    LoadMoreOfUs::Instance()->miniTimer = 1;
    auto* spread = GameObject::FindObjectOfType<SpreadUI>();
    ASSERT_TRUE(spread);
    spread->Show(app.FindAny("settingsPanel"));
    app.Seconds(2);
    EXPECT_FALSE(LoadMoreOfUs::Instance()->isRightTime);
    EXPECT_FALSE(Open(app, kHint));
    EXPECT_TRUE(app.TraceWith({"\"ev\":\"sound\"", "点击这里还有好玩的游戏哦"}).empty());
}

// The recommendation and the rate-us pop-up both due at the same pause over a game's pause menu: they
// come one at a time, each close is as large as the menu's buttons, one press closes each, and the menu
// answers the next press.
TEST(PopUps, OverAPauseMenuOneAtATimeEachClosedWithOnePress) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp app;
    app.Start("test");
    LoadMoreOfUs::Instance()->recTimer = 1;
    LoadMoreOfUs::Instance()->rateTimer = 1;
    app.Seconds(1.5);
    ASSERT_TRUE(app.Click("btnSkip"));  // the first visit's tutorial card
    ASSERT_TRUE(app.Click("pauseBtn0"));
    ASSERT_TRUE(app.RunUntil([&] { return Open(app, kRec); }, 3));
    auto side = [&](const std::string& name) {
        GameObject* g = app.Find(name);
        if (!g) return 0.0f;
        Canvas::Of(g)->UpdateLayout();
        Vec2 c[4];
        g->GetComponent<RectTransform>()->GetWorldCorners(c);
        return std::min(c[2].x - c[0].x, c[2].y - c[0].y);
    };
    app.Seconds(0.5);
    EXPECT_FALSE(Open(app, kRate));  // waits for the first to close
    const float menuButton = side("pauseBtn2");
    EXPECT_GE(side("btnBack"), menuButton - 0.5f);
    ASSERT_TRUE(app.Click("btnBack"));
    app.Frames(1);
    EXPECT_FALSE(app.Find(kRec + "(Clone)"));
    ASSERT_TRUE(app.RunUntil([&] { return Open(app, kRate); }, 1));
    app.Seconds(0.5);
    EXPECT_GE(side("不喜欢"), menuButton - 0.5f);
    ASSERT_TRUE(app.Click("不喜欢"));
    app.Frames(2);
    EXPECT_FALSE(Open(app, kRate));
    ASSERT_TRUE(app.Click("pauseBtn2"));  // the menu's home
    EXPECT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "关卡选择"; }, 5));
}

TEST(PopUps, RateUsLikeOpensTheRatingPageOnceAndBothButtonsClose) {
    for (bool like : {true, false}) {
        SCOPED_TRACE(like ? "like" : "not now");
        TestApp app;
        app.Start("PopUpTestScene");
        Prefabs::Get("Prefabs/" + kRate).Instantiate();
        app.Frames(2);
        ASSERT_TRUE(app.Find("goRateUsPannel"));
        EXPECT_EQ(app.TraceWith({"\"ev\":\"sound\"", "可以给我们五个星星支持吗"}).size(), 1u);
        ASSERT_TRUE(app.Click(like ? "喜欢" : "不喜欢"));
        app.Frames(2);
        EXPECT_EQ(test::Recorder().Count("RateMe"), like ? 1 : 0);
        EXPECT_FALSE(Open(app, kRate));
    }
}

// The shooting game stands the screen upright: the recommendation's rows stand two abreast there, and
// every app and the back button are on the screen.
TEST(PopUps, TheRecommendationFitsAPortraitScreen) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp app;
    app.Start("投篮游戏");
    app.Frames(2);
    ASSERT_GT(Screen::height(), Screen::width());
    Prefabs::Get("Prefabs/" + kRec).Instantiate();
    app.Frames(2);
    GameObject* root = app.Find(kRec + "(Clone)");
    ASSERT_TRUE(root);
    auto* panel = root->GetComponent<ModalPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ControlsOffScreen(), std::vector<std::string>{});
    EXPECT_GE(root->GetComponentsInChildren<Button>(false).size(), 3u);  // the apps and the back button
}

}  // namespace
}  // namespace lh
