// The story "StopCar": its introduction, the push button, and the finish with comic 2.
#include <gtest/gtest.h>

#include "core/LanguageLocalization.h"
#include "core/VoiceManager.h"
#include "platform/anim/Armature.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/games/traffic/TrafficFixture.h"

namespace lh::test {
namespace {

TEST(TrafficStory, IntroducesTheCrossingThenShowsTheTutorialAndItsSkipButton) {
    TrafficFixture f(TrafficScene::kStory);
    // The fixture registers its listeners before it starts the scene, so a tip sent while the
    // scene starts up is in the list too.
    auto tips = f.SentOf("ShowRoleTip");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].key, "Sad2");
    // FindAny also returns inactive objects, while Find returns an object only when it is showing;
    // the hidden state therefore has to be read through FindAny.
    EXPECT_FALSE(f.app().FindAny("tipsGo")->activeSelf());
    EXPECT_FALSE(f.app().FindAny("points0")->activeSelf());

    f.app().Seconds(4.5);
    GameObject* tutorial = f.app().Find("tipsGo");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetComponentInChildren<Armature>()->CurrentAnimation(), "step");
    EXPECT_FALSE(f.app().TraceWith({"\"voices\"", "过马路2"}).empty());

    ASSERT_TRUE(f.app().Click("btnSkip"));
    EXPECT_FALSE(f.app().FindAny("tipsGo")->activeSelf());
    EXPECT_TRUE(f.app().Find("points0") && f.app().Find("points1"));
    // The sequence was stopped: its second line never starts.
    f.app().Seconds(8);
    // All the given strings must occur in the same trace entry. Eight seconds after the skip is
    // long enough for the second line to have started if the sequence were still running.
    EXPECT_TRUE(f.app().TraceWith({"\"voices\"", "过马路3", "play"}).empty());
}

TEST(TrafficStory, TheTutorialEndsByItselfAndShowsTheGuides) {
    TrafficFixture f(TrafficScene::kStory);
    f.app().Seconds(4.6);
    ASSERT_NE(f.app().Find("tipsGo"), nullptr);
    f.app().RunUntil([&] { return f.app().Find("tipsGo") == nullptr; }, 10);
    EXPECT_NE(f.app().Find("points0"), nullptr);
    EXPECT_NE(f.app().Find("points1"), nullptr);
}

TEST(TrafficStory, TheFirstPressStopsTheCarsAndTheSecondLetsThemGo) {
    TrafficFixture f(TrafficScene::kStory);
    StopCarTrafficLight* light = f.light();
    // The light's children are reached by index: 0 is the stop line, 1 the cap and 2 the caption.
    // Reordering them in the scene breaks these lookups.
    auto* caption = light->transform()->GetChild(2)->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(light->childbool());
    EXPECT_FALSE(f.stopLine()->activeSelf());
    // The caption names what the next press does: "stop" while cars run, "go" while they wait.
    // Comparing paths keeps the check independent of which sprite object holds the picture.
    EXPECT_EQ(caption->sprite()->path(), LanguageLocalization::GetSprite("车祸关卡停止按钮")->path());
    ASSERT_NE(f.app().Find("tips"), nullptr);

    f.PressLight();
    EXPECT_TRUE(light->childbool());
    EXPECT_TRUE(f.stopLine()->activeSelf());
    EXPECT_EQ(caption->sprite()->path(), LanguageLocalization::GetSprite("车祸关卡通行按钮")->path());
    EXPECT_EQ(f.app().Find("tips"), nullptr);  // the hint is gone for good
    EXPECT_FALSE(f.app().TraceWith({"\"effect\"", "\"Click\""}).empty());
    // The state flips within the frame of the press, but the cap takes time to travel, so its
    // position is checked after 0.6 seconds.
    f.app().Seconds(0.6);
    Transform* cap = light->transform()->GetChild(1);
    EXPECT_NEAR(cap->localPosition().y, StopCarTrafficLight::kCapDownY, 1e-3);

    f.PressLight();
    EXPECT_FALSE(light->childbool());
    EXPECT_FALSE(f.stopLine()->activeSelf());
    EXPECT_EQ(caption->sprite()->path(), LanguageLocalization::GetSprite("车祸关卡停止按钮")->path());
    f.app().Seconds(0.6);
    EXPECT_NEAR(cap->localPosition().y, StopCarTrafficLight::kCapUpY, 1e-3);
}

TEST(TrafficStory, APressCountsOnlyOnTheButtonAndNeverThroughTheUI) {
    TrafficFixture f(TrafficScene::kStory);
    f.app().Tap({0, 3});  // the grass beside the road
    f.app().Frames(1);
    EXPECT_FALSE(f.light()->childbool());
    f.app().Seconds(4.6);  // the tutorial's overlay covers the screen
    ASSERT_NE(f.app().Find("tipsGo"), nullptr);
    // This is the same tap at the same point as the one after the skip. It fails here and works
    // there, so the overlay is what makes the difference.
    f.PressLight();
    EXPECT_FALSE(f.light()->childbool());
    ASSERT_TRUE(f.app().Click("btnSkip"));
    f.PressLight();
    EXPECT_TRUE(f.light()->childbool());
}

TEST(TrafficStory, FivePedestriansFinishOnceThreeSecondsLaterAndTheComicFollowsSixSecondsAfter) {
    TrafficFixture f(TrafficScene::kStory);
    f.ClearTraffic(true);  // no cars: the children cross unharmed
    StopCarManager* mgr = f.mgr();
    ASSERT_TRUE(f.app().RunUntil([&] { return mgr->car() == 5; }, 40));
    // RunUntil stops as soon as the count reaches 5, so this time lies close to the fifth crossing
    // and can anchor the three-second delay.
    const double fifth = Time::time();
    EXPECT_EQ(f.ui()->_carcount->text(), "5/5");
    // Crossings after the target do not schedule the finish again.
    mgr->AddCar();
    mgr->AddCar();
    // The thanks come after 3 seconds and the comic 6 later, at 9 in all. Waiting 12 leaves room
    // for a wrongly repeated finish to show up in the lists.
    f.app().Seconds(12);

    auto thanks = f.SentOf("ShowRoleTip");
    // The first tip is the introduction sent at the start, so the thanks are at index 1.
    ASSERT_EQ(thanks.size(), 2u);
    EXPECT_EQ(thanks[1].key, "HappyFinish1");
    EXPECT_EQ(thanks[1].values, 2);
    EXPECT_NEAR(thanks[1].time - fifth, 3, 0.05);
    auto comic = f.SentOf("PLAY_GAMEOVER_ANIM");
    ASSERT_EQ(comic.size(), 1u);
    EXPECT_EQ(comic[0].key, "Level2");
    EXPECT_EQ(comic[0].values, 0);
    EXPECT_NEAR(comic[0].time - thanks[1].time, 6, 0.05);
    EXPECT_NE(f.app().FindAny("Comic2(Clone)"), nullptr);
    EXPECT_EQ(f.app().FindAny("points0"), nullptr);  // the guides were removed at the finish
    EXPECT_EQ(f.app().TraceWith({"\"analytics\"", "level_end", "StopCar/1"}).size(), 1u);
    // One line for each child that crossed: the two direct AddCar calls add none.
    EXPECT_EQ(f.app().TraceWith({"\"voices\"", "失物6"}).size(), 5u);
    // A crash after the win does not turn it into a loss.
    mgr->Fail();
    f.app().Frames(10);
    EXPECT_FALSE(f.app().FindAny("againBar")->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(TrafficStory, AnyNextLevelInTheStoryThanksAndPlaysTheComicThreeSecondsLater) {
    TrafficFixture f(TrafficScene::kStory);
    f.mgr()->NextLevel();
    // No frame runs between NextLevel and this reading, so the delay is measured from the moment
    // of the call.
    const double at = Time::time();
    f.app().Seconds(3.2);
    auto comic = f.SentOf("PLAY_GAMEOVER_ANIM");
    ASSERT_EQ(comic.size(), 1u);
    EXPECT_NEAR(comic[0].time - at, 3, 0.05);
    // The newest tip carries one value here, against two in the thanks that follow a full count of
    // pedestrians.
    EXPECT_EQ(f.SentOf("ShowRoleTip").back().values, 1);
}

}  // namespace
}  // namespace lh::test
