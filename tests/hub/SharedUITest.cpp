// The shared in-game templates: the pause menu, the role's tips and the hint finger.
#include <gtest/gtest.h>

#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "hub/Finger_Tips.h"
#include "hub/GameUI.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

// The app runs HubTestStory for two frames before each test body, so the pause button is already
// there to click. Googletest builds a new fixture object per test, so each test gets its own app.
class SharedUI : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start("HubTestStory");
        app.Frames(2);
    }
    test::TestApp app{test::FreshRun()};
};

TEST_F(SharedUI, PauseSetsTheReferenceResolutionByOrientationAndStopsTime) {
    const std::pair<ScreenOrientation, Vec2> cases[] = {{ScreenOrientation::LandscapeLeft, {1920, 1080}},
                                                        {ScreenOrientation::Portrait, {1080, 1920}}};
    // Both orientations run on the same app, so the second round can only start because
    // btnContinue closed the menu and brought the pause button back.
    for (const auto& [orientation, reference] : cases) {
        Screen::SetOrientation(orientation);
        app.Frames(1);
        ASSERT_TRUE(app.Click("objPauseButton"));
        app.Frames(1);
        EXPECT_EQ(GameUI::Instance()->gameObject()->GetComponent<Canvas>()->referenceResolution(), reference);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(app.Find("objUI"));
        EXPECT_FALSE(app.Find("objPauseButton"));
        ASSERT_TRUE(app.Click("btnContinue"));
        app.Frames(1);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(app.Find("objUI"));
        EXPECT_TRUE(app.Find("objPauseButton"));
    }
    // The orientation is set through a static call rather than on the app, so it is put back for
    // whatever runs next.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

TEST_F(SharedUI, ReplayCancelsDelayedActionsAndReturnGoesToTheHub) {
    bool ran = false;
    // The action is due after 1 s and is asked for across scenes, so a scene change alone would
    // not drop it. The replay has to cancel it.
    WaitToDoSomething::Instance()->WaitForTimeToDoAcrossScenes(1, [&ran] { ran = true; });
    ASSERT_TRUE(app.Click("objPauseButton"));
    app.Frames(1);
    ASSERT_TRUE(app.Click("btnReplay"));
    app.Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(app.TraceWith({"\"ev\":\"scene\"", "HubTestStory", "\"direct\""}).size(), 1u);
    // 1.5 s is longer than the delay of 1 s, so an action that survived the replay would have run
    // by now.
    app.Seconds(1.5);
    EXPECT_FALSE(ran);

    ASSERT_TRUE(app.Click("objPauseButton"));
    app.Frames(1);
    ASSERT_TRUE(app.Click("btnReturn"));
    app.Frames(1);
    EXPECT_EQ(test::Routed(app, "关卡选择"), 1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(SharedUI, RoleTipStaysForItsSecondsItsLineOrThreeSeconds) {
    const double lineLength = 1.792653;  // "过马路4"
    const struct {
        std::vector<MessageValue> values;
        // Seconds in the message win over the length of the line. A key alone uses that length,
        // and no values or an unknown key fall back to 3 s.
        double seconds;
    } cases[] = {{{"过马路4", 5.0}, 5.0}, {{"过马路4"}, lineLength}, {{}, 3.0}, {{"没有这句话"}, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        MessageEntity me("Sad2", c.values);
        MessageCenter::DispatchMessage("ShowRoleTip", me);
        // The clock is read before the next frame, so the measured span starts at the message. The
        // tolerance of 0.02 s is a little more than one frame of 1/60 s.
        const double t0 = Time::time();
        app.Frames(1);
        ASSERT_TRUE(app.Find("goAll"));
        ASSERT_TRUE(app.RunUntil([&] { return !app.Find("goAll"); }, 8));
        EXPECT_NEAR(Time::time() - t0, c.seconds, 0.02);
    }
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity(""));  // no key: nothing
    MessageCenter::DispatchMessage("ShowRoleTip");
    app.Frames(1);
    EXPECT_FALSE(app.Find("goAll"));
}

TEST_F(SharedUI, CloseFingerMidSlideStopsItWhereItIs) {
    Finger_Tips* finger = Finger_Tips::Instance();
    finger->ShowFinger({-2.7f, -0.8f}, {3.3f, -0.8f}, 1.5f, true);
    // Half a second in, the finger must be strictly between its two ends, which shows that the
    // close below interrupts a running slide.
    app.Seconds(0.5);
    ASSERT_TRUE(app.Find("Finger"));
    const Vec3 at = finger->transform()->position();
    EXPECT_GT(at.x, -2.7f);
    EXPECT_LT(at.x, 3.3f);
    finger->CloseFinger();
    app.Seconds(2);
    // The comparison is exact: a single further tween step after CloseFinger would change the
    // position.
    EXPECT_EQ(finger->transform()->position(), at);
    EXPECT_FALSE(app.Find("Finger"));
    EXPECT_FALSE(finger->tweener());

    finger->ShowRotateFinger({1, 1});
    // 30 frames are 0.5 s, so the finger turns at 180 degrees a second. It ends at (2, 0), which
    // is (1, -1) away from the centre.
    app.Frames(30);  // 90 degrees round (1, 1), the picture kept upright
    Vec3 p = finger->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_NEAR(app.Find("Finger")->transform()->rotationZ(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace lh
