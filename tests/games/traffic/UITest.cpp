// The traffic game's screen layer: the pause toggle, the failure and success panels, next level in
// the mini-game, and where the exit buttons lead.
#include <gtest/gtest.h>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/anim/Armature.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

TEST(TrafficUI, ADoubleClickOnPausePausesOnceAndTimeRunsUntilTheSlideEnds) {
    TrafficFixture f(TrafficScene::kStory);
    StopCarUI* ui = f.ui();
    // Nothing between this reading and the comparison below runs frames except the two clicks, so
    // a later time shows that the clicks themselves let the game clock advance and that the first
    // click did not freeze it.
    const double t0 = Time::time();
    ASSERT_TRUE(f.app().Click("pauseBtn0"));
    ASSERT_TRUE(f.app().Click("pauseBtn0"));  // during the 0.1 s slide: ignored
    // Both clicks leave their log line, so the second one did reach the handler and was turned
    // down there; a click that missed the button would give 1.
    EXPECT_EQ(f.app().CountLog("点击暂停"), 2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_GT(Time::time(), t0);
    // The toggle has flipped once. Had the second click been accepted, it would have flipped back
    // to true and the panel would be on its way out again.
    EXPECT_FALSE(ui->nextClickPauses());
    f.app().Seconds(0.1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ui->isPauseBtn());
    EXPECT_TRUE(f.app().Find("pauseBackdrop") != nullptr);
    EXPECT_NEAR(f.app().Find("pauseUI")->transform()->localPosition().y, StopCarUI::kPanelInY, 1e-3);
    // Seconds() still returns at time scale 0 because it steps frames, while the scaled clock adds
    // nothing. That is why the comparison after it can be exact.
    const double paused = Time::time();
    f.app().Seconds(1);
    EXPECT_EQ(Time::time(), paused);

    ASSERT_TRUE(f.app().Click("pauseBtn0"));  // resume: time runs at once
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(f.app().Find("pauseBackdrop"), nullptr);
    // The backdrop goes in the same click that restarts time, but the overlay stays until the
    // panel has slid out, so its absence is checked after this wait.
    f.app().Seconds(0.25);
    EXPECT_EQ(f.app().Find("pauseOverlay"), nullptr);
    EXPECT_TRUE(ui->isPauseBtn());
    EXPECT_TRUE(ui->nextClickPauses());
}

TEST(TrafficUI, AfterACrashTheFailurePanelStopsTimeAndAgainReloadsAtTimeScaleOne) {
    TrafficFixture f(TrafficScene::kMiniGame);
    Ref<StopCarManager> before(f.mgr());
    before->AddCar();  // marks this scene: the reloaded one counts from 0 again
    before->Fail();
    before->Fail();  // a second crash does not slide the panel in again
    // Fail() alone does not put the event in the trace. It shows up with the next frame, and just
    // once although Fail() was called twice.
    EXPECT_EQ(f.app().TraceWith({"\"analytics\"", "level_end", "test/1"}).size(), 0u);
    f.app().Frames(1);
    EXPECT_EQ(f.app().TraceWith({"\"analytics\"", "level_end", "test/1"}).size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1);
    // Together with the frame above this outlasts the 0.1 s slide. The time scale was still 1
    // after that frame because the stop comes at the end of the slide.
    f.app().Seconds(0.12);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NEAR(f.app().Find("againUI")->transform()->localPosition().y, StopCarUI::kPanelInY, 1e-3);
    ASSERT_TRUE(f.app().Click("againBtn0"));
    f.app().Frames(2);
    // The time scale is static state that a scene load does not reset by itself. The panel left it
    // at 0, so without a restore on the way the reloaded scene would open frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    // The old scene's manager is gone (a handle, not an address the allocator may hand out again) and
    // the new one starts from nothing.
    EXPECT_FALSE(before);
    ASSERT_NE(f.mgr(), nullptr);
    EXPECT_EQ(f.mgr()->car(), 0);
    EXPECT_FALSE(f.mgr()->failed());
    EXPECT_EQ(f.app().TraceWith({"\"scene\"", "\"test\"", "direct"}).size(), 1u);
}

// Whether a control is on the screen as a child would see it: active, with a visible picture, and
// its whole rectangle inside the screen.
void ExpectShownOnScreen(TrafficFixture& f, const std::string& name) {
    SCOPED_TRACE(name);
    // Find() sees active objects alone, so the null check covers the "active" part. A failing
    // ASSERT leaves just this helper, and the caller goes on to its next button.
    GameObject* go = f.app().Find(name);
    ASSERT_NE(go, nullptr);
    auto* img = go->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->enabled());
    EXPECT_NE(img->sprite(), nullptr);
    EXPECT_GT(img->alpha(), 0.5f);
    Vec2 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A rectangle is convex, so when its four corners lie inside the screen the whole of it does,
    // rotated or scaled as it may be.
    for (const Vec2& p : c) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, w);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, h);
    }
}

TEST(TrafficUI, ThePanelsButtonsAreOnTheScreenOnceTheyHaveSlidIn) {
    enum class Open { Pause, Fail, Finish };
    struct Case {
        const char* scene;
        Open open;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {TrafficScene::kStory, Open::Pause, {"pauseBtn0", "pauseBtn1", "pauseBtn2"}},
        {TrafficScene::kStory, Open::Fail, {"againBtn0", "againBtn1"}},
        {TrafficScene::kMiniGame, Open::Finish, {"nextBtn0", "nextBtn1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TrafficFixture f(c.scene);
        // Failure and success are opened by direct calls instead of playing up to them; the pause
        // panel has its own button, so it is opened by a click.
        switch (c.open) {
            case Open::Pause:
                ASSERT_TRUE(f.app().Click("pauseBtn0"));
                break;
            case Open::Fail:
                f.mgr()->Fail();
                break;
            case Open::Finish:
                f.ui()->SetNextUI();
                break;
        }
        f.app().Seconds(0.15);
        // Time stops when the slide ends, so a scale of 0 proves the panel is at rest and the
        // corners measured next are its final ones.
        ASSERT_EQ(Time::timeScale(), 0);
        for (const std::string& b : c.buttons) ExpectShownOnScreen(f, b);
    }
}

TEST(TrafficUI, TheMiniGameTeachesTheButtonOnItsFirstVisitInARunWhileItsTrafficWaits) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        // The last argument keeps the tutorial card open; the fixture would otherwise click it
        // away in its constructor, before the test could look at it.
        TrafficFixture f(TrafficScene::kMiniGame, 1, false);
        ASSERT_NE(f.app().Find("tipsGo"), nullptr);
        EXPECT_EQ(f.app().Find("tipsGo")->GetComponentInChildren<Armature>()->CurrentAnimation(), "step");
        EXPECT_FALSE(f.app().TraceWith({"\"voices\"", "过马路2"}).empty());
        ExpectShownOnScreen(f, "btnSkip");
        // The height of the first pedestrian serves as the test for "waiting": it must be exactly
        // the same after three seconds with the card open, and lower once the card is gone, since
        // pedestrians walk down the screen.
        const float y = f.pedestrians().front()->transform()->position().y;
        f.app().Seconds(3);
        EXPECT_TRUE(f.cars().empty());
        EXPECT_EQ(f.pedestrians().front()->transform()->position().y, y);
        if (skip)
            ASSERT_TRUE(f.app().Click("btnSkip"));
        else
            ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("tipsGo") == nullptr; }, 6));
        f.app().Frames(2);
        EXPECT_EQ(f.app().Find("tipsGo"), nullptr);
        EXPECT_EQ(f.cars().size(), 2u);  // each spawner makes its first car at once
        f.app().Seconds(0.5);
        EXPECT_LT(f.pedestrians().front()->transform()->position().y, y);

        // Played again in the same run, the mini-game starts at once.
        f.mgr()->AgainLevel();
        // The manager has reloaded the scene inside the same app, so what remembers the first
        // visit has to outlive the scene. Both spawners having a car already shows that no card
        // held them.
        f.app().Frames(2);
        EXPECT_EQ(f.app().Find("tipsGo"), nullptr);
        EXPECT_EQ(f.cars().size(), 2u);
    }
}

TEST(TrafficUI, RestartFromThePauseMenuReloadsTheSceneRunning) {
    TrafficFixture f(TrafficScene::kStory);
    ASSERT_TRUE(f.app().Click("pauseBtn0"));
    f.app().Seconds(0.2);
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(f.app().Click("pauseBtn1"));
    f.app().Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(f.app().HasLog("点击重来"));
    EXPECT_EQ(f.app().TraceWith({"\"scene\"", "\"StopCar\"", "direct"}).size(), 1u);
}

TEST(TrafficUI, NextLevelCyclesTheThreeLayoutsWithATargetFiveHigherEachTime) {
    TrafficFixture f(TrafficScene::kMiniGame);
    struct Step {
        const char* layout;
        int target;
    };
    // The scene opens with Street, so three steps come back to it and the fourth proves the wrap
    // to Avenue. The targets do not wrap: they go on from 20 to 25.
    const Step steps[] = {{"Avenue", 10}, {"TwoRoads", 15}, {"Street", 20}, {"Avenue", 25}};
    EXPECT_NE(f.app().Find("Street(Clone)"), nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.layout);
        // One counted car makes the later check for 0 mean something; without it a counter that
        // was not reset would pass too.
        f.mgr()->AddCar();
        f.ui()->SetNextUI();
        f.app().Seconds(0.15);
        ASSERT_EQ(Time::timeScale(), 0);
        ASSERT_TRUE(f.app().Click("nextBtn0"));
        f.app().Frames(1);
        EXPECT_EQ(Time::timeScale(), 1);
        Transform* mgr = f.mgr()->transform();
        // A single child shows that the old layout was destroyed and not merely covered by the new
        // one.
        ASSERT_EQ(mgr->childCount(), 1);
        EXPECT_EQ(mgr->GetChild(0)->gameObject()->name(), std::string(s.layout) + "(Clone)");
        EXPECT_EQ(f.mgr()->car(), 0);
        EXPECT_EQ(f.mgr()->maxcar(), s.target);
        EXPECT_EQ(f.ui()->_carcount->text(), "0/" + std::to_string(s.target));
        f.app().Seconds(0.25);
        EXPECT_EQ(f.app().Find("nextBar"), nullptr);
    }
    // The opening layout is level 1 and four presses of the next button follow, so the last start
    // reported is level 5.
    EXPECT_EQ(f.app().TraceWith({"\"analytics\"", "level_start", "test/5"}).size(), 1u);
    // FindAny() also sees inactive objects, so null means the hint is destroyed, not hidden.
    EXPECT_EQ(f.app().FindAny("tips"), nullptr);  // the first layout's hint went with it
}

TEST(TrafficUI, TheMiniGameFinishShowsTheSuccessPanelOnceInsteadOfAComic) {
    TrafficFixture f(TrafficScene::kMiniGame);
    for (int i = 0; i < 7; ++i) f.mgr()->AddCar();
    // The success panel comes with a delay after the count is reached; this wait covers the delay
    // and the slide that stops time.
    f.app().Seconds(3.2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NE(f.app().Find("nextBar"), nullptr);
    EXPECT_TRUE(f.SentOf("PLAY_GAMEOVER_ANIM").empty());
    EXPECT_EQ(f.app().TraceWith({"\"analytics\"", "level_end", "test/1"}).size(), 1u);
}

TEST(TrafficUI, ExitLoadsTheMiniGameFromTheStoryAndTheHubFromTheMiniGame) {
    struct Case {
        const char* scene;
        const char* button;
        const char* target;
        const char* how;
    };
    const Case cases[] = {{TrafficScene::kStory, "pauseBtn2", TrafficScene::kMiniGame, "direct"},
                          {TrafficScene::kMiniGame, "pauseBtn2", TrafficScene::kHub, "router"},
                          {TrafficScene::kMiniGame, "againBtn1", TrafficScene::kHub, "router"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        TrafficFixture f(c.scene);
        // The button is a C string, so it is wrapped in std::string to compare its text; == on the
        // bare pointers would compare addresses.
        if (std::string(c.button) == "againBtn1")
            f.mgr()->Fail();
        else
            ASSERT_TRUE(f.app().Click("pauseBtn0"));
        f.app().Seconds(0.2);
        ASSERT_TRUE(f.app().Click(c.button));
        f.app().Frames(2);
        EXPECT_EQ(Time::timeScale(), 1);
        // The target is matched with its quotes so that a longer scene name containing it does not
        // count. The last word tells a plain scene load from one that goes through the router.
        EXPECT_EQ(f.app().TraceWith({"\"scene\"", std::string("\"") + c.target + "\"", c.how}).size(), 1u);
    }
}

}  // namespace
}  // namespace lh::test
