// The more-games entries of the entrance (the strip in "tgCanvas") and of the hub (the "more" button's
// item "Items2") follow the remote more-games switch, on the first visit and on later ones.
#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "shell/ads/UI_ShowAd.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

GameObject* EntranceEntry(const test::TestApp& app) {
    GameObject* tg = app.FindAny("tgCanvas");
    Transform* frame = tg ? tg->transform()->Find("frame") : nullptr;
    return frame ? frame->gameObject() : nullptr;
}

TEST(MoreGamesEntry, FollowsTheRemoteSwitchInTheEntranceAndTheHub) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        test::TestApp app(test::FreshRun());
        app.Start("游戏入口");
        UI_ShowAd::Instance()->isShowMiniGame = shown;  // as the remote file would have it
        app.Frames(2);
        ASSERT_NE(EntranceEntry(app), nullptr);
        EXPECT_EQ(EntranceEntry(app)->activeSelf(), shown);  // the advert start-up's own entry

        SceneManager::LoadScene("游戏入口");  // a later visit: the strip shows at once
        app.Frames(2);
        ASSERT_TRUE(app.Find("tgCanvas"));
        EXPECT_EQ(EntranceEntry(app)->activeSelf(), shown);

        SceneManager::LoadScene("关卡选择");
        app.Frames(2);
        ASSERT_NE(app.FindAny("Items2"), nullptr);
        EXPECT_EQ(app.FindAny("Items2")->activeSelf(), shown);
        EXPECT_TRUE(app.FindAny("Items1")->activeSelf());
    }
}

}  // namespace
}  // namespace lh
