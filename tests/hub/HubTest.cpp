// The hub: the call, the confirm button, the story order, the role's transform and flight, the
// mini-game buttons and the "more" toggle.
#include <gtest/gtest.h>

#include <set>

#include "hub/GameSelectMgr.h"
#include "hub/UIMoreMgr.h"
#include "platform/anim/Armature.h"
#include "platform/base/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

using test::Routed;
using test::Sounds;

// Plays the hub scene headless through TestApp and judges it by component state, log lines and
// trace entries. Each app is built from FreshRun, which also empties the router's target, so a
// scene name left by an earlier test cannot end a wait too soon. Tests that need the confirm
// button to work go through WaitForCall first, because a press made before the income flag is set
// has no effect. Hub() looks the manager up again on each use, so it stays right when the
// four-visit test reloads the scene.
GameSelectMgr* Hub() {
    return GameObject::FindObjectOfType<GameSelectMgr>();
}

// ASSERT_TRUE returns only from this helper, so after a timeout the failure is recorded but the
// calling test carries on with its next line.
void WaitForCall(test::TestApp& app) {
    ASSERT_TRUE(app.RunUntil([] { return Hub() && Hub()->isIncome(); }, 6));
}

TEST(Hub, ConfirmWorksOnlyAfterTheCallAndOnlyOnce) {
    test::TestApp app(test::FreshRun());
    app.Start("关卡选择");
    app.Seconds(1);
    ASSERT_TRUE(app.Click("确定按钮"));  // before the call
    app.Frames(2);
    EXPECT_FALSE(Hub()->isClick());
    // FindAny also returns inactive objects, which is needed here because the board exists but is
    // hidden.
    EXPECT_FALSE(app.FindAny("helpBoardBone")->activeSelf());
    app.Tap({0, 3.5f});  // off the button
    WaitForCall(app);
    EXPECT_TRUE(app.HasLog("红灯音效"));
    EXPECT_TRUE(app.HasLog("电话音效"));
    EXPECT_EQ(Sounds(app, "effect", "Call"), 1);
    EXPECT_EQ(Sounds(app, "effect", "Telephonerang"), 1);
    EXPECT_TRUE(app.Find("Finger"));

    ASSERT_TRUE(app.Click("确定按钮"));
    app.Frames(2);
    // The second press must change nothing: the log, sound and animation counts below would read 2
    // if the hub reacted again.
    ASSERT_TRUE(app.Click("确定按钮"));
    app.Frames(2);
    EXPECT_TRUE(Hub()->isClick());
    EXPECT_TRUE(app.FindAny("helpBoardBone")->activeSelf());
    EXPECT_FALSE(app.Find("Finger"));
    EXPECT_EQ(app.CountLog("关卡选择确定按钮音效"), 1);
    EXPECT_EQ(Sounds(app, "effect", "openChest"), 1);
    EXPECT_EQ(app.TraceWith({"\"object\":\"helpBoardBone\"", "\"name\":\"Appear\"", "\"play\""}).size(), 1u);
}

TEST(Hub, RoleTransformsOneSecondAfterTheBoardAndFliesForOneAndAHalfSecondsFromThreeAndAHalf) {
    test::TestApp app(test::FreshRun());
    app.Start("关卡选择");
    WaitForCall(app);
    ASSERT_TRUE(app.Click("确定按钮"));
    Armature* board = app.FindAny("helpBoardBone")->GetComponent<Armature>();
    // rfind with position 0 is a prefix test, so the wait ends on the first frame of a Help
    // animation whatever level number follows it.
    ASSERT_TRUE(app.RunUntil([&] { return board->CurrentAnimation().rfind("Help", 0) == 0; }, 3));
    const double t0 = Time::time();
    EXPECT_EQ(board->CurrentAnimation(), "Help" + std::to_string(Hub()->curLevel()));
    Armature* role = app.Find("roleBone")->GetComponent<Armature>();
    const Vec3 start = role->transform()->position();

    // The waits add up from t0: 0.95, 1.05, 3.45 and 4.25 s. The first two bracket the change at 1
    // s, the third is just short of take-off at 3.5 s, and the last is halfway through the 1.5 s
    // flight.
    app.Seconds(0.95);
    EXPECT_EQ(role->CurrentAnimation(), "Serious");
    app.Seconds(0.1);
    EXPECT_EQ(role->CurrentAnimation(), "Transform2");
    EXPECT_EQ(Sounds(app, "effect", "Transform"), 1);
    app.Seconds(2.4);  // 3.45 s after the board: not moved yet
    EXPECT_EQ(role->transform()->position(), start);
    app.Seconds(0.8);  // in flight
    Vec3 mid = role->transform()->position();
    // Halfway up, the role has to be at least half a unit clear of both the start height and the
    // target height.
    EXPECT_GT(mid.y, start.y + 0.5f);
    EXPECT_LT(mid.y, GameSelectMgr::kFlightTarget.y - 0.5f);
    EXPECT_EQ(Routed(app, GameSelectMgr::SceneOfLevel(Hub()->curLevel())), 0);
    // The target has been empty since FreshRun, so any name in it means the flight is over: 3.5 +
    // 1.5 = 5 s after t0.
    ASSERT_TRUE(app.RunUntil([&] { return !test::Router().SceneName.empty(); }, 2));
    EXPECT_NEAR(Time::time() - t0, 5.0, 0.05);
}

TEST(Hub, FourVisitsStartTheFourStoriesOnceEach) {
    test::TestApp app(test::FreshRun(7));
    app.Start("关卡选择");
    // A multiset keeps duplicates, so a story played twice makes the final comparison fail instead
    // of being merged away.
    std::multiset<std::string> stories;
    for (int visit = 0; visit < 4; ++visit) {
        WaitForCall(app);
        ASSERT_TRUE(app.Click("确定按钮"));
        // Drops the target left by the previous round, so the wait below ends only on this visit's
        // story. Clearing after the press loses nothing, as the hub routes only once the role has
        // flown.
        test::Router().SceneName.clear();
        ASSERT_TRUE(app.RunUntil([] { return !test::Router().SceneName.empty(); }, 8));
        stories.insert(test::Router().SceneName);
        // A story that is built becomes the active scene; one not built yet leaves the loading scene.
        app.Frames(110);
        const std::string active = SceneManager::GetActiveSceneName();
        EXPECT_TRUE(active == test::Router().SceneName || active == "SceneLoading") << active;
        test::Router().LoadNextScene("关卡选择");
        ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "关卡选择"; }, 5));
    }
    EXPECT_EQ(stories, (std::multiset<std::string>{"寻找失物", "StopCar", "RepairBasketball", "厨房"}));
    // The counter is static and outlives the scene reloads; after the fourth story it is back at
    // 0.
    EXPECT_EQ(GameSelectMgr::_playTimes, 0);
}

TEST(Hub, MiniGameButtonsRouteToTheirGames) {
    const std::pair<const char*, const char*> buttons[] = {
        {"btnGame1", "保护企鹅"}, {"btnGame2", "投篮游戏"}, {"btnGame3", "汉字找茬"}};
    for (const auto& [button, scene] : buttons) {
        // A new app for each button puts every press in a freshly started hub and keeps the
        // expected counts at 1.
        test::TestApp app(test::FreshRun());
        app.Start("关卡选择");
        app.Frames(2);
        ASSERT_TRUE(app.Click(button));
        app.Frames(1);
        EXPECT_EQ(Routed(app, scene), 1) << button;
        EXPECT_EQ(Sounds(app, "effect", "按钮"), 1);
    }
}

TEST(Hub, MoreToggledTwiceReturnsEveryItemAndThePanel) {
    test::TestApp app(test::FreshRun());
    app.Start("关卡选择");
    app.Frames(2);
    auto* more = app.Find("btn")->GetComponent<UIMoreMgr>();
    auto* panel = app.Find("goMiniGame")->GetComponent<RectTransform>();
    // The resting x is read before the first toggle, as the closed panel must return to exactly
    // this value.
    const float panelX = panel->anchoredPosition().x;
    ASSERT_EQ(more->_items.size(), 3u);
    for (auto& item : more->_items) EXPECT_EQ(item->transform()->localScale(), (Vec3{0, 0, 0}));

    ASSERT_TRUE(app.Click("btn"));
    // Long enough for the opening to settle, since the checks that follow compare final values and
    // not ones on the way.
    app.Seconds(0.6);
    EXPECT_TRUE(more->isShow());
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, UIMoreMgr::kMiniGameAsideX);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(more->_items[i]->transform()->localScale(), (Vec3{1, 1, 1}));
        // Item i belongs to slot i: opened, it sits at the local position of the _trans entry with
        // the same index.
        EXPECT_EQ(more->_items[i]->transform()->localPosition(),
                  more->_trans[i]->transform()->localPosition());
        EXPECT_TRUE(app.Find("Items" + std::to_string(i)));
    }

    ASSERT_TRUE(app.Click("btn"));
    app.Seconds(0.6);
    EXPECT_FALSE(more->isShow());
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, panelX);
    for (auto& item : more->_items) {
        EXPECT_EQ(item->transform()->localScale(), (Vec3{0, 0, 0}));
        EXPECT_EQ(item->transform()->localPosition(), (Vec3{0, 0, 0}));
    }
    EXPECT_EQ(Sounds(app, "effect", "按钮"), 2);
}

}  // namespace
}  // namespace lh
