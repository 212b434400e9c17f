// The end panels: the time-up offer speaks, the loss panel shows the points against the goal, the
// stars and a try-again button that restarts the level at once; one modal panel at a time, each on the
// portrait screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/shooting/ShootingResultPanel.h"
#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Text.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

void Goals(int n) {
    for (int i = 0; i < n; ++i) MessageCenter::DispatchMessage("Score");
}

// Runs the clock out and declines the video: the loss panel comes up.
void LoseByTime(ShootingFixture& f) {
    f.clock()->TotalTime = 1;
    f.app().Seconds(1.1);
    f.app().Seconds(1.5);  // the offer moves in and its buttons fade in
    ASSERT_TRUE(f.app().Click("exitBtn"));
    f.app().Frames(1);
}

TEST(ShootingPanels, TheScreenShowsTheLevelTheGoalThePointsAndTheSecondsLeft) {
    const struct { int level, goal; } cases[] = {{1, 5}, {4, 18}, {7, 35}};
    auto text = [](ShootingFixture& f, const char* name) {
        return f.app().Find(name)->GetComponent<Text>()->text();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ShootingFixture f(c.level);
        f.app().Seconds(1.6);
        EXPECT_EQ(text(f, "txtCurLevel"), std::to_string(c.level));
        EXPECT_EQ(text(f, "txtCurGoal"), std::to_string(c.goal));
        EXPECT_EQ(text(f, "txtCurScore"), "0");
        ASSERT_TRUE(f.app().Click("btnStart"));
        EXPECT_EQ(text(f, "txtTime"), "60");
        f.app().Seconds(2.02);
        EXPECT_EQ(text(f, "txtTime"), "58");
        Goals(3);
        EXPECT_EQ(text(f, "txtCurScore"), "3");
    }
}

TEST(ShootingPanels, TheTimeUpOfferSpeaksWhenItShows) {
    ShootingFixture f(1);
    f.StartPlay();
    f.clock()->TotalTime = 1;
    f.app().ClearCaptures();
    ASSERT_TRUE(f.app().RunUntil([&] { return f.app().FindAny("continueUI")->activeSelf(); }, 2));
    EXPECT_EQ(f.app()
                  .TraceWith({"\"ev\":\"sound\"", "\"channel\":\"voices\"", CountdownCtrl::kOfferVoice,
                              "\"action\":\"play\""})
                  .size(),
              1u);
}

TEST(ShootingPanels, TheLossPanelShowsPointsAndStarsAndTryAgainRestartsAtOnce) {
    EXPECT_EQ(ShootingResultPanel::Stars(0, 5), 0);
    EXPECT_EQ(ShootingResultPanel::Stars(2, 5), 1);
    EXPECT_EQ(ShootingResultPanel::Stars(4, 5), 2);
    EXPECT_EQ(ShootingResultPanel::Stars(5, 5), 3);
    EXPECT_EQ(ShootingResultPanel::Stars(3, 0), 0);
    for (int goals : {0, 4}) {
        SCOPED_TRACE(goals);
        ShootingFixture f(3);
        f.StartPlay();
        const int goal = f.ui()->targetScore();
        ASSERT_GT(goal, goals);
        Goals(goals);
        LoseByTime(f);
        GameObject* defeat = f.app().Find("defeatUI");
        ASSERT_NE(defeat, nullptr);
        EXPECT_EQ(f.app().Find("txtResultScore")->GetComponent<Text>()->text(),
                  std::to_string(goals) + " / " + std::to_string(goal));
        const int lit = ShootingResultPanel::Stars(goals, goal);
        for (int i = 0; i < 3; ++i) {
            Image* star = defeat->transform()
                              ->Find("panel/star" + std::to_string(i))
                              ->gameObject()
                              ->GetComponent<Image>();
            EXPECT_EQ(star->sprite()->path(), i < lit ? "UI/StarFull" : "UI/StarEmpty") << i;
        }
        // Try again: the same level, reloaded after the 1 s fade rather than after the panel's 3 s.
        f.app().Seconds(0.5);
        ASSERT_TRUE(f.app().Click("btnAgain"));
        ASSERT_TRUE(f.app().Click("btnAgain"));  // a second press changes nothing
        f.app().Seconds(1.2);
        EXPECT_EQ(f.Count("SetUIData"), 2);
        EXPECT_EQ(Prefs::GetInt("CurLevel"), 3);
        EXPECT_EQ(f.mgr()->curLevel(), 3);
        f.app().Seconds(3);
        EXPECT_EQ(f.Count("SetUIData"), 2);  // the panel's own reload never comes on top
    }
}

TEST(ShootingPanels, OnlyTheFrontPanelTakesPressesAndEachFitsThePortraitScreen) {
    enum class Up { Goal, Victory, Defeat };
    const struct {
        Up up;
        const char* front;
        bool pauseAnswers;  // the pause button is over the goal panel and under the end panels
    } cases[] = {
        {Up::Goal, "goTips", true}, {Up::Victory, "victoryUI", false}, {Up::Defeat, "defeatUI", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        ShootingFixture f(2);
        if (c.up == Up::Goal) {
            f.app().Seconds(1.6);
        } else {
            f.StartPlay();
            if (c.up == Up::Victory) {
                Goals(f.ui()->targetScore());
                f.app().Seconds(0.6);
            } else {
                LoseByTime(f);
                f.app().Seconds(0.5);
            }
        }
        ModalPanel* front = ModalPanel::Front();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->gameObject()->name(), c.front);
        EXPECT_EQ(front->ControlsOffScreen(), std::vector<std::string>{});
        ASSERT_TRUE(f.app().Click("objPauseButton"));
        f.app().Frames(1);
        EXPECT_EQ(f.app().Find("objUI") != nullptr, c.pauseAnswers);
        EXPECT_EQ(Time::timeScale(), c.pauseAnswers ? 0.0f : 1.0f);
    }
}

}  // namespace
}  // namespace lh::test
