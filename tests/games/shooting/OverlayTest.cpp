// The shared overlays in the portrait court: the pause menu lays out for portrait, stops the clock and
// returns to the game selection; the continue offer stays on the screen; a host answer never lifts the
// pause menu.
#include <gtest/gtest.h>

#include "hub/GameUI.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/games/shooting/ShootingFixture.h"

namespace lh::test {
namespace {

// The clock's text is compared over the same 2.5 s twice, first paused and then running. The
// second half proves that the wait is long enough for the text to change, so the first half means
// something.
TEST(ShootingPause, PauseStopsTimeInPortraitLayoutAndContinueResumes) {
    ShootingFixture f;
    f.StartPlay();
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    GameObject* pause = f.app().Find("objPauseButton");
    ASSERT_NE(pause, nullptr);
    // The canvas is looked up through the pause button while that button is still active, because
    // opening the menu hides it.
    Canvas* canvas = Canvas::Of(pause);
    ASSERT_NE(canvas, nullptr);

    const std::string before = f.app().Find("txtTime")->GetComponent<Text>()->text();
    ASSERT_TRUE(f.app().Click("objPauseButton"));
    f.app().Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(canvas->referenceResolution(), (Vec2{1080, 1920}));
    EXPECT_TRUE(f.app().Find("objUI"));
    // Find sees only active objects here, so an empty result means hidden, not destroyed: the
    // button is found again after Continue.
    EXPECT_FALSE(f.app().Find("objPauseButton"));
    f.app().Seconds(2.5);
    EXPECT_EQ(f.app().Find("txtTime")->GetComponent<Text>()->text(), before);

    ASSERT_TRUE(f.app().Click("btnContinue"));
    f.app().Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(f.app().Find("objUI"));
    EXPECT_TRUE(f.app().Find("objPauseButton"));
    f.app().Seconds(2.5);
    EXPECT_NE(f.app().Find("txtTime")->GetComponent<Text>()->text(), before);
}

TEST(ShootingPause, ReturnGoesToTheGameSelection) {
    ShootingFixture f;
    f.StartPlay();
    ASSERT_TRUE(f.app().Click("objPauseButton"));
    f.app().Frames(1);
    ASSERT_TRUE(f.app().Click("btnReturn"));
    f.app().Frames(1);
    // The time scale is global and was set to 0 by the pause. Leaving without restoring it would
    // carry the standstill into the next scene.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(f.app().TraceWith({"\"ev\":\"scene\"", "\"name\":\"关卡选择\"", "\"how\":\"router\""}).size(),
              1u);
}

TEST(ShootingContinue, TheOfferFitsThePortraitScreen) {
    ShootingFixture f;
    f.StartPlay();
    f.clock()->TotalTime = 1;
    f.app().Seconds(2.6);  // time-out, then the panel moves in and its buttons fade in
    GameObject* offer = f.app().Find("continueUI");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(f.app().Find("continuebtn"));
    // The corners are compared directly with the screen size, so they have to be in screen pixels.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    ASSERT_LT(w, h);
    int checked = 0;
    for (Image* img : offer->GetComponentsInChildren<Image>()) {
        // The panel's root and its mask are left out; only the pictures laid out on top have to
        // fit.
        if (img->gameObject() == offer || img->gameObject()->name() == "mask") continue;
        SCOPED_TRACE(img->gameObject()->name());
        Vec2 c[4];
        img->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        for (const Vec2& p : c) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, w);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, h);
        }
        ++checked;
    }
    // Keeps the loop from passing on an offer with hardly any pictures in it.
    EXPECT_GE(checked, 5);
}

// Reads the time as the player sees it. txtTime has to be active, since the result of Find is used
// unchecked.
std::string ClockText(ShootingFixture& f) {
    return f.app().Find("txtTime")->GetComponent<Text>()->text();
}

// Stands in for the host answering a video request; the method name tells which answer it is, and
// no data goes with it.
void HostAnswers(const char* method) {
    Host::Callback("WatchVideoContinue", method, nullptr);
}

// The answer must be kept, not dropped or acted on, while the time scale is 0. The 5 s spent
// paused are longer than the 3.2 s that suffice after Continue, so a countdown that ignored the
// pause would be caught.
TEST(ShootingContinue, AWatchedVideoAnsweredUnderThePauseMenuWaitsForTheMenuToClose) {
    ShootingFixture f;
    f.StartPlay();
    f.clock()->TotalTime = 1;
    f.app().Seconds(2.6);  // time-out, the offer is in
    ASSERT_TRUE(f.app().Click("continuebtn"));
    // The pause menu opens while the video plays (the offer covers the pause button, so it is opened
    // directly, as a key would).
    GameUI::Instance()->Pause();
    f.app().Frames(1);
    ASSERT_EQ(Time::timeScale(), 0);
    HostAnswers("AfterVideoBasketBall");
    f.app().Seconds(5);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(f.app().Find("objUI"));
    EXPECT_EQ(f.Count("WVContinueBasketball"), 0);
    EXPECT_EQ(f.clock()->TotalTime, 0);

    GameUI::Instance()->Continue();
    f.app().Seconds(3.2);  // the countdown, then the continue
    EXPECT_EQ(f.Count("WVContinueBasketball"), 1);
    EXPECT_EQ(f.clock()->TotalTime, 30);
    // Just over one second takes the clock from 30 to 29, so it is running again and at its normal
    // rate.
    f.app().Seconds(1.05);
    EXPECT_EQ(f.clock()->TotalTime, 29);
}

// Here continuebtn was never clicked, so no video is pending and each answer has to be ignored,
// both during the pause and after it.
TEST(ShootingContinue, AnswersWithNoVideoAskedForLeaveThePausedGameAlone) {
    ShootingFixture f;
    f.StartPlay();
    f.app().Seconds(2.5);
    ASSERT_TRUE(f.app().Click("objPauseButton"));
    const std::string shown = ClockText(f);
    const int left = f.clock()->TotalTime;
    for (const char* answer : {"AfterVideoBasketBall", "FailVideoBasketBall", "ShowLoadFail"})
        HostAnswers(answer);
    f.app().Seconds(3);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(ClockText(f), shown);
    ASSERT_TRUE(f.app().Click("btnContinue"));
    // 4.2 s covers four ticks of the clock. An answer held back until the menu closed would show
    // up here as a clock set to 30 or a defeat panel.
    f.app().Seconds(4.2);
    EXPECT_EQ(f.Count("WVContinueBasketball") + f.Count("WVExitBasketball"), 0);
    EXPECT_EQ(f.clock()->TotalTime, left - 4);  // the clock simply goes on
    EXPECT_FALSE(f.app().Find("defeatUI"));
    EXPECT_FALSE(f.app().Find("showloadfailUI"));
}

}  // namespace
}  // namespace lh::test
