// One level from start to its end: the stored level index, the placing timer and its stars, the hazard
// that starts once, failure by a drop or a fall (reported once), bombs, and a win that a failure spoils.
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "games/penguin/PFBombCtrl.h"
#include "games/penguin/PFJsonConfig.h"
#include "games/penguin/PFPenguinCtrl.h"
#include "games/penguin/PFShapeCtrl.h"
#include "platform/base/Files.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

TEST(LevelFlowTest, StoredLevelIndexIsClampedAndItsLayoutShown) {
    struct Case {
        int stored, index;
    };
    for (const Case c : {Case{-3, 0}, Case{20, 14}, Case{7, 7}}) {
        PenguinFixture f(c.stored);
        EXPECT_EQ(f.mgr()->index(), c.index) << c.stored;
        EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), c.index) << c.stored;
        GameObject* shown = f.app().Find("Level" + std::to_string(c.index + 1));
        ASSERT_NE(shown, nullptr) << c.stored;
        for (int i = 0; i < 15; ++i) {
            if (i != c.index) {
                EXPECT_EQ(f.app().Find("Level" + std::to_string(i + 1)), nullptr);
            }
        }
    }
}

TEST(LevelFlowTest, StarsByPlacingTime) {
    struct Case {
        float seconds;
        int stars;
    };
    for (const Case c :
         {Case{0, 3}, Case{19.99f, 3}, Case{20, 2}, Case{49.99f, 2}, Case{50, 1}, Case{300, 1}})
        EXPECT_EQ(PFMgr::StarsFor(c.seconds), c.stars) << c.seconds;
}

TEST(LevelFlowTest, TimerStopsAtTheLastDropSoALongHazardDelayStillGivesThreeStars) {
    PenguinFixture f(0, [] { PFTipsUI::Tips1 = true; });  // the tutorial was read earlier in the run
    f.SetSequence({"长方形"}, 30);
    f.PlaceAll({{0, 2}});
    const float placed = f.mgr()->time();
    EXPECT_GT(placed, 0.3f);
    EXPECT_LT(placed, 2.0f);
    ASSERT_TRUE(f.RunToEnd(60));
    EXPECT_FLOAT_EQ(f.mgr()->time(), placed);
    EXPECT_EQ(f.mgr()->star(), 3);
    EXPECT_EQ(f.Count("PFOnPlayPenguinDb"), 2);  // "Scared", then "Happy"
    EXPECT_TRUE(f.app().Find("nextUI"));
    EXPECT_EQ(f.Sounds("胜利"), 1);
    auto json = PFJsonConfig::Instance()->LoadJson();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->PFDatas[0].Star, 3);
}

// The level select covers the board and takes every press: the child cannot place, so both timers wait.
TEST(LevelFlowTest, TheTimerWaitsWhileTheLevelSelectIsUp) {
    PenguinFixture f(0, [] { PFTipsUI::Tips1 = true; });
    f.SetSequence({"长方形", "长方形"}, 30);
    ASSERT_TRUE(f.WaitInHand());
    f.app().Seconds(1);
    ASSERT_TRUE(f.app().Click("menuBtn"));
    ASSERT_TRUE(f.app().Find("levelBtns"));
    const float before = f.mgr()->time(), shown = f.ui()->time();
    EXPECT_GT(before, 0.5f);
    f.app().Seconds(5);
    EXPECT_FLOAT_EQ(f.mgr()->time(), before);
    EXPECT_FLOAT_EQ(f.ui()->time(), shown);
    f.app().DownScreen({60, 60});  // its own button (the backdrop, beside the level buttons) closes it
    f.app().Frames(1);
    f.app().UpScreen({60, 60});
    f.app().Frames(1);
    ASSERT_FALSE(f.app().Find("levelBtns"));
    f.app().Seconds(1);
    EXPECT_NEAR(f.mgr()->time(), before + 1, 0.1);
}

TEST(LevelFlowTest, ASecondHazardStartDoesNotStartASecondCrossing) {
    PenguinFixture f(0);
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(f.app().Click("SunlightBtn"));
    f.app().Frames(2);
    MessageCenter::DispatchMessage("OnCreateAcidRain");
    f.app().Seconds(3.2);
    EXPECT_EQ(f.Count("OnCreateAcidRain"), 2);
    EXPECT_EQ(f.Count("PFOnPlayPenguinDb"), 1);
    EXPECT_EQ(f.Sounds("太阳"), 1);
    EXPECT_TRUE(f.cloud()->isMove());
}

// Leaving the game while the sun crosses (the pause menu's home button, the exit panel, any routed
// change) stops the sun's looping sound: otherwise it plays on in every later scene, and each visit
// holds one more pooled source for good.
TEST(LevelFlowTest, LeavingWhileTheSunCrossesStopsItsLoopingSound) {
    PenguinFixture f(0);
    auto route = [&](const std::string& scene) {
        Time::SetTimeScale(1);
        SingletonNormal<SceneMgr>::Instance()->LoadNextScene(scene);
        return f.app().RunUntil([&] { return SceneManager::GetActiveSceneName() == scene; }, 10);
    };
    size_t poolAfterFirst = 0;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        if (visit > 0) {
            ASSERT_TRUE(route(PFScene::kName));
        }
        ASSERT_TRUE(f.WaitInHand());
        ASSERT_TRUE(f.app().Click("SunlightBtn"));
        f.app().Seconds(3.5);
        ASSERT_TRUE(f.cloud() && f.cloud()->isMove());
        ASSERT_TRUE(route("关卡选择"));
        f.app().Seconds(3);  // one-shot effects of the way out have ended
        const auto& pool = AudioManager::Instance()->effectPool();
        for (const AudioData& e : pool) EXPECT_TRUE(e.IsFree()) << e.obj->name();
        if (visit == 0) poolAfterFirst = pool.size();
        EXPECT_EQ(pool.size(), poolAfterFirst);
    }
}

TEST(LevelFlowTest, DropsAfterTheFailureStillSplashButTheFailureIsReportedOnce) {
    PenguinFixture f(0);
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(f.app().Click("SunlightBtn"));
    ASSERT_TRUE(f.app().RunUntil([&] { return f.Sounds("企鹅死") >= 3; }, 20));
    f.app().Seconds(2);
    EXPECT_TRUE(f.mgr()->isFail());
    EXPECT_EQ(f.Sounds("游戏结束"), 1);
    EXPECT_EQ(PFMgr::FailCount, 1);
    EXPECT_TRUE(f.app().Find("againUI"));
    // A death by a drop does not darken the scene.
    EXPECT_FLOAT_EQ(f.app().Find("遮罩")->GetComponent<SpriteRenderer>()->alpha(), 0);
    // The cloud finishes its crossing: no victory after the failure, nothing stored.
    const std::string before = Files::ReadText(PFJsonConfig::Instance()->path()).value_or("");
    f.app().Seconds(12);
    EXPECT_FALSE(f.cloud()->isMove());
    EXPECT_FALSE(f.mgr()->isWon());
    EXPECT_EQ(f.app().Find("nextUI"), nullptr);
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), 0);
    EXPECT_EQ(Files::ReadText(PFJsonConfig::Instance()->path()).value_or(""), before);
    EXPECT_EQ(PFMgr::FailCount, 1);
}

TEST(LevelFlowTest, AFallDarkensTheSceneBeforeTheFailurePanel) {
    PenguinFixture f(0);
    ASSERT_TRUE(f.WaitInHand());
    f.penguin()->transform()->SetPosition({0, -25, 0});
    f.app().Frames(2);
    EXPECT_EQ(f.Sounds("企鹅死"), 1);
    EXPECT_EQ(f.app().Find("againUI"), nullptr);  // the halo plays first
    f.app().Seconds(1.1);
    EXPECT_FLOAT_EQ(f.app().Find("遮罩")->GetComponent<SpriteRenderer>()->alpha(), 0.75f);
    EXPECT_TRUE(f.app().Find("againUI"));
    EXPECT_EQ(f.Sounds("游戏结束"), 1);
}

TEST(LevelFlowTest, TwoShapesOnOneBombSetItOffOnce) {
    PenguinFixture f(9);  // the layout with a bomb beside the penguin's floe
    ASSERT_TRUE(f.WaitInHand());
    auto* bomb = f.app().Find("Bomb1")->GetComponent<PFBombCtrl>();
    const Vec3 at = bomb->transform()->position();
    for (float dx : {-0.3f, 0.3f}) {
        GameObject* s = Prefabs::Get("PF圆形").Instantiate(Vec3{at.x + dx, at.y + 1.1f, 0});
        s->GetComponent<PFShapeCtrl>()->Whereabouts();
    }
    f.app().Seconds(0.5);
    EXPECT_TRUE(bomb->isBomb());
    f.app().Seconds(2);
    EXPECT_EQ(f.Sounds("炸弹"), 1);
    EXPECT_EQ(f.app().Find("Bomb1"), nullptr);  // removed 1 s after going off
    // The blast pushed the shapes away.
    for (GameObject* s : GameObject::FindGameObjectsWithTag("PFShape")) {
        if (s != f.shape()) {
            EXPECT_GT(std::abs(s->transform()->position().x - at.x), 2.0f);
        }
    }
}

}  // namespace lh::test
