// Playing a page: the lesson level, taps, chances and the teacher, winning, losing with the reveal,
// the clock's digits, pausing, adverts, analytics and the way out of the panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/games/characters/CharactersFixture.h"

namespace lh::test {
namespace {

// Reads the count of chances and not the icon images, which fade later, so it can be checked
// straight after a tap.
int Icons(const CharactersFixture& f) {
    return f.ui()->chancesLeft();
}

// Counts since the last clearing of the captures, so in a test that plays several levels the
// number adds up.
size_t Ads(const TestApp& app) {
    return app.TraceWith({"\"ev\":\"host\"", "LoadMyNativeAd"}).size();
}

TEST(CharactersPlay, TheLessonHasOneTappableGreenCellAHandAndNoClock) {
    CharactersFixture f;
    ASSERT_TRUE(f.PlayToPage());
    const std::vector<int> odd = f.Odd();
    ASSERT_EQ(odd.size(), 1u);
    // Every cell but the odd one must refuse presses, which leaves the lesson no way to tap a
    // wrong cell.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(f.Cell(i)->GetComponent<Button>()->interactable(), i == odd[0]) << i;
    const Color c = f.Cell(odd[0])->GetComponent<Image>()->color();
    EXPECT_GT(c.g, c.r);
    GameObject* hand = f.mgr()->_tips.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(hand->transform()->parent(), f.Cell(odd[0])->transform());
    EXPECT_TRUE(f.app().Find("maskBJ"));
    // Twenty seconds is far beyond a normal level's time (level 4 has 9 s), so a clock started by
    // mistake would have run out and logged the loss.
    f.app().Seconds(20);
    EXPECT_FALSE(f.clock()->running());
    EXPECT_FALSE(f.app().HasLog("失败"));

    // The green of the cell is a hint on its image: after the find its green channel must be back
    // at 1, and the hand and the mask must be gone a frame later.
    ASSERT_TRUE(f.Tap(odd[0]));
    f.app().Frames(1);
    EXPECT_EQ(f.mgr()->_tips.get(), nullptr);
    EXPECT_TRUE(f.app().HasLog("ssssdiao"));
    EXPECT_FALSE(f.app().Find("maskBJ"));
    EXPECT_EQ(f.Cell(odd[0])->GetComponent<Image>()->color().g, 1.0f);
}

TEST(CharactersPlay, ACellAnswersOneTap) {
    CharactersFixture f(2, 2);
    ASSERT_TRUE(f.PlayToPage());
    const int filler = f.Fillers()[0], odd = f.Odd()[0];
    // Tap returns true for the repeated taps too, so its result tells that the press was made, not
    // that the cell reacted. The reaction shows in the counts below: three taps on one cell cost
    // one chance, 3 to 2.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.Tap(filler));
    EXPECT_EQ(Icons(f), 2);
    // The log says that a correct character was tapped, which is the player's wrong move: fillers
    // are the correctly written characters and odd cells the miswritten ones.
    EXPECT_EQ(f.app().CountLog("点击到正确的文字"), 1);
    EXPECT_FALSE(f.Cell(filler)->transform()->GetChild(0)->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.Tap(odd));
    // errorFontCount is the number of odd characters found, not of mistakes made; the filler taps
    // above left it alone.
    EXPECT_EQ(f.mgr()->errorFontCount(), 1);
    EXPECT_EQ(f.app().CountLog("点击到错别字"), 1);
    f.app().Seconds(0.6);
    EXPECT_FLOAT_EQ(f.Cell(odd)->GetComponent<ModificationsCharacters>()->_redCircle->fillAmount(), 1.0f);
}

TEST(CharactersPlay, ThreeWrongTapsTakeTheIconsAndTheFourthLoses) {
    CharactersFixture f(7, 3);
    ASSERT_TRUE(f.PlayToPage());
    const std::vector<int> fillers = f.Fillers();
    // Each pass uses a different filler, since a cell answers once. The page starts with 3
    // chances, so passes 0, 1 and 2 leave 2, 1 and 0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.Tap(fillers[static_cast<size_t>(i)]));
        EXPECT_EQ(Icons(f), 2 - i);
    }
    // The count drops at the tap, but the icon images need this time to fade to alpha 0.
    f.app().Seconds(0.6);
    GameObject* chance = f.ui()->_chance.get();
    for (Transform* icon : chance->transform()->children())
        EXPECT_FLOAT_EQ(icon->gameObject()->GetComponent<Image>()->alpha(), 0.0f);
    // Having no chances left is not yet a loss; it takes one more wrong tap.
    EXPECT_TRUE(f.mgr()->canStillLose());
    EXPECT_FALSE(f.app().HasLog("失败"));

    ASSERT_TRUE(f.Tap(fillers[3]));
    EXPECT_FALSE(f.mgr()->canStillLose());
    EXPECT_EQ(f.app().CountLog("失败"), 1);
    // This loss by taps speaks the line "time's up", and just once.
    EXPECT_EQ(f.app().TraceWith({"\"voices\"", "时间到！"}).size(), 1u);
    // The losing tap finds no chance to take, and the count stays at 0 instead of going negative.
    EXPECT_EQ(Icons(f), 0);
    // The page no longer answers: a late find does not turn the loss into a win.
    ASSERT_TRUE(f.Tap(f.Odd()[0]));
    EXPECT_EQ(f.mgr()->errorFontCount(), 0);
    // The clock running out later does not lose twice.
    f.app().Seconds(9);
    EXPECT_EQ(f.app().CountLog("失败"), 1);
    EXPECT_TRUE(f.app().Find("againUI"));
}

TEST(CharactersPlay, TheLastFindStopsTheLossAndDrainsTheClockAtDoubleSpeed) {
    CharactersFixture f(2, 2);
    ASSERT_TRUE(f.PlayToPage());
    for (int i : f.Odd()) ASSERT_TRUE(f.Tap(i));
    EXPECT_TRUE(f.app().HasLog("胜利 计算分数"));
    EXPECT_TRUE(f.app().Find("nextBtn"));
    EXPECT_FALSE(f.clock()->running());
    // After the last find the clock first stands still: the value taken here must be unchanged
    // after 0.5 s, and by 1.1 s the drain must have begun.
    const float left = f.clock()->curProgress();
    f.app().Seconds(0.5);
    EXPECT_FLOAT_EQ(f.clock()->curProgress(), left);
    f.app().Seconds(0.6);
    EXPECT_TRUE(f.clock()->running());
    EXPECT_FLOAT_EQ(f.clock()->Speed, 2);
    // With this off, the drain can reach zero without being taken for a timeout.
    EXPECT_FALSE(f.clock()->losesAtZero());
    const float before = f.clock()->curProgress();
    f.app().Seconds(1);
    // One second at Speed 2 takes 2.0 off the clock.
    EXPECT_NEAR(before - f.clock()->curProgress(), 2.0f, 0.05f);
    // Six more seconds at double speed could take 12 off, more than is left, so the value must
    // stop at exactly 0.
    f.app().Seconds(6);
    EXPECT_EQ(f.clock()->curProgress(), 0.0f);
    EXPECT_FALSE(f.app().HasLog("失败"));
    // A win leaves this flag true, so it does not tell whether the page is still being played.
    // What keeps the drained clock from losing is losesAtZero.
    EXPECT_TRUE(f.mgr()->canStillLose());
}

TEST(CharactersPlay, AfterALossFoundCellsPulseWithoutRingsOrWaits) {
    CharactersFixture f(4, 4);  // 4 odd cells, 9 s
    ASSERT_TRUE(f.PlayToPage());
    const std::vector<int> odd = f.Odd();
    ASSERT_EQ(odd.size(), 4u);
    ASSERT_TRUE(f.Tap(odd[0]));
    ASSERT_TRUE(f.Tap(odd[2]));
    // Two of the four odd cells stay unfound, so the loss comes from the 9 s clock, within the 10
    // s allowed here.
    ASSERT_TRUE(f.app().RunUntil([&] { return f.app().HasLog("失败"); }, 10));
    const double failedAt = Time::time();
    // Holds the largest scale seen for each odd cell's first child. A pulse returns to its normal
    // size, so a single look at the end could miss it.
    std::vector<float> peak(4, 1.0f);
    double againAt = -1;
    // The condition does the sampling as it is polled, and its result is not needed. It goes on
    // for one second after the advert's log line, so that late pulses are measured too.
    f.app().RunUntil(
        [&] {
            for (size_t k = 0; k < 4; ++k)
                peak[k] = std::max(peak[k], f.Cell(odd[k])->transform()->GetChild(0)->localScale().x);
            // The test for a negative againAt keeps the first moment the line is seen; without it
            // the time would move on with each poll and the run would never reach its end
            // condition.
            if (againAt < 0 && f.app().HasLog("----------------文字找茬失败加广告-----------"))
                againAt = Time::time();
            return againAt >= 0 && Time::time() > againAt + 1;
        },
        8);
    ASSERT_GE(againAt, 0);
    // One second for each of the two missed cells, none for the found ones.
    EXPECT_NEAR(againAt - failedAt, 2.0, 0.05);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(peak[k], 1.4f);
        // Indexes 0 and 2 are the cells tapped above. The missed ones, 1 and 3, get a ring in the
        // reveal, while all four pulse and stop answering.
        const bool found = k == 0 || k == 2;
        EXPECT_EQ(f.Cell(odd[k])->transform()->Find("redCircle") != nullptr, !found);
        EXPECT_FALSE(f.Cell(odd[k])->GetComponent<Button>()->interactable());
    }
}

TEST(CharactersPlay, TheDigitTextsTakeTheDefaultTextOfEachPlace) {
    CharactersFixture f(3, 3);
    // The units text is the remainder by ten and the tens text the tenth part, both with their
    // decimals: 12 gives "2" and "1.2", 7.5 gives "7.5" and "0.75". The tenths text of 7.5 is the
    // bare digit "5".
    const struct {
        float left;
        const char* texts[4];  // hundredths, tenths, units, tens
    } cases[] = {{7.5f, {"0", "5", "7.5", "0.75"}}, {12, {"0", "0", "2", "1.2"}}, {0, {"0", "0", "0", "0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // No frame runs before the check, so setting the maximum must write the texts itself.
        f.clock()->SetMaxPro(c.left);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.clock()->_timeUI[i]->text(), c.texts[i]) << i;
    }
    // Counting down: the units and tens places start with the digit they show.
    f.clock()->SetProgress(7.5f + 1.0f / 60.0f);
    f.app().Frames(1);
    // Just the first character is compared, because the decimals after it depend on float
    // rounding.
    EXPECT_EQ(f.clock()->_timeUI[2]->text()[0], '7');
    EXPECT_EQ(f.clock()->_timeUI[3]->text()[0], '0');
}

TEST(CharactersPlay, AWrongTapWhileTheTeacherLeavesTakesAnIconButDoesNotBringHerBack) {
    CharactersFixture f(7, 3);
    ASSERT_TRUE(f.PlayToPage());
    RectTransform* teacher = f.ui()->_player.get();
    const std::vector<int> fillers = f.Fillers();
    ASSERT_TRUE(f.Tap(fillers[0]));
    // The comparison is exact, so the slide must end on -200 itself and not merely near it.
    ASSERT_TRUE(f.app().RunUntil([&] { return teacher->anchoredPosition().x == -200; }, 1));
    EXPECT_EQ(f.app().TraceWith({"playerDB", "\"name\":\"3\"", "\"action\":\"play\""}).size(), 1u);
    ASSERT_TRUE(f.app().RunUntil([&] { return f.ui()->teacherLeaving(); }, 3));
    // The chance is taken at any time, 2 to 1 here, but the entrance is skipped while she is on
    // her way out. The animation "3" must therefore still have been played once when she reaches
    // 800.
    ASSERT_TRUE(f.Tap(fillers[1]));
    EXPECT_EQ(Icons(f), 1);
    EXPECT_FALSE(f.ui()->teacherComing());
    f.app().Seconds(0.5);
    EXPECT_FLOAT_EQ(teacher->anchoredPosition().x, 800);
    EXPECT_EQ(f.app().TraceWith({"playerDB", "\"name\":\"3\"", "\"action\":\"play\""}).size(), 1u);
    EXPECT_EQ(f.app().TraceWith({"playerDB", "\"name\":\"Static\"", "\"action\":\"play\""}).size(), 2u);
    // Once she is gone a wrong tap brings her in again.
    ASSERT_TRUE(f.Tap(fillers[2]));
    EXPECT_TRUE(f.ui()->teacherComing());
}

TEST(CharactersPlay, PausingStopsTimeUntilALossThenTheGameRunsOn) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        CharactersFixture f(7, 3);
        ASSERT_TRUE(f.PlayToPage());
        if (lost) {
            // Three taps use up the chances and the fourth loses.
            for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.Tap(f.Fillers()[static_cast<size_t>(i)]));
            ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("againUI") != nullptr; }, 6));
            f.app().Seconds(0.6);
        }
        ASSERT_TRUE(f.app().Click("暂停按钮"));
        f.app().Seconds(0.6);
        if (lost) {
            // The again panel is up and modal: the pause button under it does not answer.
            EXPECT_FALSE(f.ui()->_pause->isPaused());
            EXPECT_EQ(Time::timeScale(), 1.0f);
            EXPECT_TRUE(f.ui()->transform()->GetChild(0)->gameObject()->activeSelf());
            // Paused from code (as before the panel came), the menu slides in and time runs on.
            f.ui()->_pause->Pause();
            f.app().Seconds(0.6);
        }
        EXPECT_NEAR(f.app().FindAny("pausePanel")->transform()->localPosition().x, 0, 1);
        EXPECT_FALSE(f.ui()->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), lost ? 1.0f : 0.0f);
        const float left = f.clock()->curProgress();
        f.app().Seconds(0.5);
        // Before a loss the paused clock must not move, so equality is expected. After a loss it
        // must go on falling, unless it already stood at 0, where it has nowhere to go.
        EXPECT_EQ(f.clock()->curProgress() == left, !lost || left == 0);
        if (lost) {
            f.ui()->_pause->Continue();  // its buttons are under the again panel too
        } else {
            ASSERT_TRUE(f.app().Click("continuebtn"));
        }
        f.app().Seconds(0.6);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(f.ui()->transform()->GetChild(0)->gameObject()->activeSelf());
    }
}

TEST(CharactersPlay, ThePauseMenusReturnGoesToTheEntranceWithTimeRunning) {
    CharactersFixture f(7, 3);
    ASSERT_TRUE(f.PlayToPage());
    ASSERT_TRUE(f.app().Click("暂停按钮"));
    f.app().Seconds(0.6);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(f.app().Click("returnbtn"));
    // The time scale is global: left at 0, it would keep the next scene frozen. The check comes
    // right after the click, before the scene change.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    f.app().Seconds(0.6);
    EXPECT_EQ(f.app().TraceWith({"\"ev\":\"scene\"", "游戏入口", "router"}).size(), 1u);
}

TEST(CharactersPlay, EachWonAndEachLostLevelAsksForAnAdvertAndReportsTheLevel) {
    CharactersFixture f(2, 2);
    ASSERT_TRUE(f.PlayToPage());
    for (int i : f.Odd()) ASSERT_TRUE(f.Tap(i));
    EXPECT_EQ(Ads(f.app()), 1u);
    EXPECT_TRUE(f.app().HasLog("----------------文字找茬成功加广告-----------"));
    f.app().Seconds(1);
    ASSERT_TRUE(f.app().Click("nextBtn"));
    f.app().Frames(1);
    ASSERT_TRUE(f.app().Click("nextBtn"));  // a second press does not skip a level
    f.app().Seconds(1);
    // Two presses a frame apart lead from level 2 to 3, not to 4.
    EXPECT_EQ(f.mgr()->levelIndex(), 3);
    ASSERT_TRUE(f.PlayToPage());
    // Nothing is tapped on level 3, so its clock runs out and brings the loss.
    ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("againUI") != nullptr; }, 15));
    EXPECT_EQ(Ads(f.app()), 2u);
    // Two events for two levels make four pairs, each reported once, whether the level was won or
    // lost.
    for (const char* op : {"level_start", "level_end"})
        for (const char* level : {"汉字找茬/2", "汉字找茬/3"})
            EXPECT_EQ(f.app().TraceWith({"\"analytics\"", op, level}).size(), 1u) << op << level;
}

TEST(CharactersPlay, AgainReloadsItsOwnVariantAndExitsGoToTheEntrance) {
    const struct {
        const char* scene;
        const char* button;
        const char* target;
        const char* how;
    } cases[] = {{CharactersScene::kMiniGame, "againBtn", CharactersScene::kMiniGame, "direct"},
                 {CharactersScene::kLevelGame, "againBtn", CharactersScene::kLevelGame, "direct"},
                 {CharactersScene::kMiniGame, "exitBtns1", "游戏入口", "router"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        CharactersFixture f(3, 3, c.scene);
        ASSERT_TRUE(f.PlayToPage());
        // The lesson cannot be lost, as its fillers do not answer, so it is won first to reach a
        // level where four wrong taps count.
        if (f.mgr()->levelIndex() == 1) {  // the short mode starts with the lesson
            ASSERT_TRUE(f.Tap(f.Odd()[0]));
            f.app().Seconds(1);
            ASSERT_TRUE(f.app().Click("nextBtn"));
            f.app().Seconds(1);
            ASSERT_TRUE(f.PlayToPage());
        }
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.Tap(f.Fillers()[static_cast<size_t>(i)]));
        ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("againUI") != nullptr; }, 8));
        f.app().Seconds(0.7);
        // Drops the scene changes recorded so far. "Again" loads the very scene the test started
        // in, so an earlier entry could be counted as the button's work.
        f.app().ClearCaptures();
        ASSERT_TRUE(f.app().Click(c.button));
        f.app().Frames(2);
        EXPECT_EQ(f.app().TraceWith({"\"ev\":\"scene\"", c.target, c.how}).size(), 1u);
    }
}

}  // namespace
}  // namespace lh::test
