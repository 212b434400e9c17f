// What the panels show and who takes presses: the hint panel's character and count, the 3-2-1
// countdown's and the clock's digit pictures, one modal panel at a time, and a pause menu that opens
// once however it is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/characters/ModificationsReciprocal.h"
#include "platform/automation/Script.h"
#include "platform/base/Input.h"
#include "platform/base/Time.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Text.h"
#include "tests/games/characters/CharactersFixture.h"

namespace lh::test {
namespace {

std::string PicturePath(const Image* img) {
    return img && img->sprite() ? img->sprite()->path() : std::string();
}

std::string Picture(const TestApp& app, const std::string& name) {
    GameObject* go = app.FindAny(name);
    return go ? PicturePath(go->GetComponent<Image>()) : std::string();
}

TEST(CharactersPanels, TheHintShowsTheCharacterToFindAndHowManyThereAre) {
    // Seeds that draw either picture of the pair as the odd one; levels with one and with three.
    const struct {
        int level, odd;
        uint64_t seed;
    } cases[] = {{2, 1, 1}, {2, 1, 2}, {2, 1, 3}, {7, 3, 4}, {7, 3, 5}};
    std::vector<std::string> oddFolders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        CharactersFixture f(c.level, c.odd, CharactersScene::kMiniGame, c.seed);
        // Read while the hint panel is still up, before PlayToPage closes it, and compared later
        // with the cells on the page.
        const std::string hint = Picture(f.app(), "tipsFont");
        EXPECT_EQ(f.app().FindAny("fontCount")->GetComponent<Text>()->text(), std::to_string(c.odd));
        ASSERT_TRUE(f.PlayToPage());
        const std::vector<int> odd = f.Odd(), fillers = f.Fillers();
        ASSERT_EQ(odd.size(), static_cast<size_t>(c.odd));
        // The character is the picture of a cell's first child; the cell's own Image is for the
        // writing grid.
        for (int i : odd)
            EXPECT_EQ(PicturePath(f.Cell(i)->transform()->GetChild(0)->gameObject()->GetComponent<Image>()),
                      hint);
        ASSERT_FALSE(fillers.empty());
        EXPECT_NE(
            PicturePath(f.Cell(fillers[0])->transform()->GetChild(0)->gameObject()->GetComponent<Image>()),
            hint);
        EXPECT_NE(hint.find(std::to_string(c.level)), std::string::npos) << hint;
        // Keeps the path up to two bytes past the last slash, which drops the level number, so
        // that levels 2 and 7 can be compared. For names such as 字体20 and 汉字20 those two bytes of
        // UTF-8 are enough, as 字 and 汉 start with different bytes.
        oddFolders.push_back(hint.substr(0, hint.find_last_of('/') + 3));
    }
    // Both pictures of a pair were the one to find at least once.
    EXPECT_NE(std::count(oddFolders.begin(), oddFolders.end(), oddFolders[0]),
              static_cast<std::ptrdiff_t>(oddFolders.size()));
}

TEST(CharactersPanels, TheCountdownShowsThreeTwoOneGoAndTheClockItsDigits) {
    CharactersFixture f(3, 3);
    GameObject* tips = f.app().Find("tips");
    ASSERT_TRUE(f.app().RunUntil([tips] { return tips->GetComponent<Button>()->interactable(); }, 3));
    ASSERT_TRUE(f.app().Click("tips"));
    Image* rec = f.app().FindAny("reciprocal")->GetComponent<Image>();
    std::vector<std::string> shown;
    std::vector<double> at;
    f.app().RunUntil(
        [&] {
            const std::string p = rec->gameObject()->activeInHierarchy() ? PicturePath(rec) : "";
            // Stores only changes, so a picture that stands for many frames gives one entry, with
            // the moment it was first seen.
            if (!p.empty() && (shown.empty() || shown.back() != p)) {
                shown.push_back(p);
                at.push_back(Time::unscaledTime());
            }
            return f.mgr()->building();
        },
        6);
    EXPECT_EQ(shown, (std::vector<std::string>{"UI/Countdown/3", "UI/Countdown/2", "UI/Countdown/1",
                                               "UI/Countdown/Go"}));
    // Four pictures give three gaps of about one second each; starting at 1 also skips an empty
    // list or a single entry.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1.0, 0.05) << i;

    // The clock's pictures: tens, units, tenths, hundredths of the time left.
    const struct {
        float left;
        // 7.5 s reads 07.50, which from the last digit to the first is 0, 5, 7, 0; 12 s reads
        // 12.00 and gives 0, 0, 2, 1.
        const char* digits;  // hundredths, tenths, units, tens
    } cases[] = {{7.5f, "0570"}, {12, "0021"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        f.clock()->SetMaxPro(c.left);
        // The pictures follow in the next frame and are expected to show the whole time set, with
        // nothing of that frame taken off.
        f.app().Frames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PicturePath(f.clock()
                                      ->_timeUI[static_cast<size_t>(i)]
                                      ->transform()
                                      ->Find("digit")
                                      ->gameObject()
                                      ->GetComponent<Image>()),
                      std::string("UI/Digits/") + c.digits[i])
                << i;
    }
}

TEST(CharactersPanels, OnlyTheFrontPanelTakesPressesAndEachFitsTheScreen) {
    enum class Up { Hint, Pause, Next, Again };
    const struct {
        Up up;
        const char* front;
        bool pauseAnswers;  // the pause button is drawn over the hint panel, under the result panels
    } cases[] = {{Up::Hint, "tips", true},
                 {Up::Pause, "pauseBackdrop", false},
                 {Up::Next, "nextPanel", false},
                 {Up::Again, "againMask", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        // Level 7 with 3 odd has 18 cells, so 15 fillers are there for the four wrong taps below.
        CharactersFixture f(7, 3);
        ModificationsPause* pause = f.ui()->_pause.get();
        if (c.up == Up::Hint) {
            GameObject* tips = f.app().Find("tips");
            ASSERT_TRUE(f.app().RunUntil([tips] { return tips->GetComponent<Button>()->interactable(); }, 3));
        } else {
            ASSERT_TRUE(f.PlayToPage());
        }
        if (c.up == Up::Pause) {
            ASSERT_TRUE(f.app().Click("暂停按钮"));
            f.app().Seconds(0.6);
        } else if (c.up == Up::Next) {
            for (int i : f.Odd()) ASSERT_TRUE(f.Tap(i));
            f.app().Seconds(1);
        } else if (c.up == Up::Again) {
            // Taps the first four fillers. The 8 s limit leaves room for the retry panel to come
            // up after them.
            for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.Tap(f.Fillers()[static_cast<size_t>(i)]));
            ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("againUI") != nullptr; }, 8));
            f.app().Seconds(0.7);
        }
        ModalPanel* front = ModalPanel::Front();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->gameObject()->name(), c.front);
        EXPECT_EQ(front->ControlsOffScreen(), std::vector<std::string>{});
        if (c.up == Up::Pause) {
            // Every button of the menu is on the screen (the panel slides in beside its holder).
            for (const char* b : {"continuebtn", "returnbtn"})
                EXPECT_TRUE(f.app().FindAny(b)->GetComponent<Button>()->IsInteractable()) << b;
            // The backdrop is the modal panel here; the holder "pause" must not be one too.
            EXPECT_EQ(f.ui()->transform()->Find("pause")->gameObject()->GetComponent<ModalPanel>(), nullptr);
            // The menu is already open, so the press below would prove nothing for this case.
            continue;
        }
        // Taken before the press, so the check below looks for a change and does not depend on the
        // scale being 1 under a result panel.
        const float scale = Time::timeScale();
        // Click is expected to succeed even when another panel covers the button; whether the
        // button answered shows in isPaused.
        ASSERT_TRUE(f.app().Click("暂停按钮"));
        f.app().Seconds(0.6);
        EXPECT_EQ(pause->isPaused(), c.pauseAnswers);
        if (!c.pauseAnswers) {
            EXPECT_EQ(Time::timeScale(), scale);
        }
    }
}

TEST(CharactersPanels, APauseWhileTheMenuSlidesOrIsOpenDoesNothing) {
    enum class When { Sliding, Open, SameFrameAsBack };
    for (When when : {When::Sliding, When::Open, When::SameFrameAsBack}) {
        SCOPED_TRACE(static_cast<int>(when));
        CharactersFixture f(7, 3);
        ASSERT_TRUE(f.PlayToPage());
        ModificationsPause* pause = f.ui()->_pause.get();
        if (when == When::SameFrameAsBack) {
            Vec2 at;
            ASSERT_TRUE(LocateObjectOnScreen("暂停按钮", at));
            // The button goes down first. One frame later the Back key and the release are both
            // sent before the next frame runs, so the pause click and the back press are handled
            // in the same frame.
            f.app().DownScreen(at);
            f.app().Frames(1);
            f.app().Key(Key::Back);
            f.app().UpScreen(at);
            f.app().Frames(1);
            ASSERT_TRUE(pause->isPaused());
            pause->Pause();  // the pause button pressed again while the exit panel stands
            f.app().Seconds(0.3);
            ASSERT_TRUE(f.app().Click("取消按钮"));
        } else {
            ASSERT_TRUE(f.app().Click("暂停按钮"));
            if (when == When::Open) f.app().Seconds(0.6);
            // Calls Pause directly, because a click on the button would be taken by the open
            // menu's panel. When sliding, this follows the click at once; when open, the 0.6 s
            // have let the slide end.
            pause->Pause();
        }
        f.app().Seconds(0.6);
        ASSERT_EQ(Time::timeScale(), 0.0f);
        ASSERT_TRUE(f.app().Click("continuebtn"));
        f.app().Seconds(1.5);
        // If the second Pause had stored the scale of 0 as the one to restore, the game would
        // still be frozen here.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(pause->isPaused());
        // And the way home still goes home.
        ASSERT_TRUE(f.app().Click("暂停按钮"));
        f.app().Seconds(0.6);
        ASSERT_TRUE(f.app().Click("returnbtn"));
        f.app().Seconds(1);
        // Exactly one routed load: the ignored extra Pause must not make the way home run twice.
        EXPECT_EQ(f.app().TraceWith({"\"ev\":\"scene\"", "游戏入口", "router"}).size(), 1u);
    }
}

}  // namespace
}  // namespace lh::test
