// Story 1 "寻找失物" played headless: the four wanted outlines, the switch walk, wrong and right
// answers, the fly-in, presses that must hit nothing, the celebration and the comic.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hub/finditem/FindItemCtrl.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

using test::Sounds;

// Looks the controller up at each call instead of keeping a pointer, because StartScene() may
// replace the whole app within one test.
FindItemCtrl* Ctrl() {
    return GameObject::FindObjectOfType<FindItemCtrl>();
}

class FindItem : public ::testing::Test {
protected:
    void StartScene(uint64_t seed = 1) {
        app.reset();  // one engine at a time
        // The reset above cannot be left to this assignment: make_unique builds the new app first,
        // and the old one would be destroyed only afterwards, so two engines would overlap.
        app = std::make_unique<test::TestApp>(test::FreshRun(seed));
        app->Start("寻找失物");
    }
    // Until an outline has settled and the buttons show.
    void WaitForButtons() {
        // Find() skips inactive objects, so a non-null result means the button is showing. The
        // limit of 8 s leaves room for the opening, which settles at about 5 s.
        ASSERT_TRUE(app->RunUntil([this] { return app->Find("btnRight") != nullptr; }, 8));
    }
    void Switch() { ASSERT_TRUE(app->Click("btnWrong")); }
    // A candidate and its outline are two objects with the same name, and that shared name is what
    // makes an answer right.
    bool Matches() const { return Ctrl()->curOriginItem()->name() == Ctrl()->curBlackItem()->name(); }
    // Pages to the wanted thing and confirms it.
    void FindOne() {
        WaitForButtons();
        // A walk through the twelve candidates and back takes 11 + 11 = 22 switches, so 24 reach
        // any of them from any position and direction. The bound also ends the loop if the wanted
        // thing is not among them.
        for (int i = 0; i < 24 && !Matches(); ++i) Switch();
        ASSERT_TRUE(Matches());
        ASSERT_TRUE(app->Click("btnRight"));
    }
    std::unique_ptr<test::TestApp> app;
};

TEST_F(FindItem, TheFourWantedOutlinesAreDistinctForEverySeed) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        StartScene(seed);
        // The outlines are drawn by the time the flicker starts at 3 s, so the list can be read
        // just after it.
        app->Seconds(3.1);
        const std::vector<int>& wanted = Ctrl()->blackItemIndex();
        ASSERT_EQ(wanted.size(), 4u) << seed;
        // A set drops duplicates, so four entries out of four mean that no outline was drawn
        // twice.
        EXPECT_EQ(std::set<int>(wanted.begin(), wanted.end()).size(), 4u) << seed;
    }
}

TEST_F(FindItem, OpeningTipThenFlickerEveryFifteenHundredthsForTwoSeconds) {
    StartScene();
    app->Frames(2);
    EXPECT_EQ(app->TraceWith({"\"name\":\"ShowRoleTip\"", "\"key\":\"Sad2\"", "[\"失物1\"]"}).size(), 1u);
    EXPECT_EQ(app->TraceWith({"\"op\":\"level_start\"", "寻找失物/1"}).size(), 1u);
    // With the two frames before it this stops at about 2.88 s, just short of the flicker, so the
    // child and the first outline must still be missing.
    app->Seconds(2.85);
    EXPECT_FALSE(app->Find("role"));
    EXPECT_EQ(Ctrl()->blackCount(), 0);

    // During the flicker exactly one outline shows at a time and it keeps changing; no button shows.
    std::set<std::string> seen;
    // Twelve steps of 0.15 s sample the flicker from about 3.03 s to 4.68 s, once per change and
    // well inside its two seconds.
    for (int i = 0; i < 12; ++i) {
        app->Seconds(0.15);
        int shown = 0;
        // The tag search returns active objects alone, so its size is the number of outlines on
        // the screen.
        for (GameObject* go : GameObject::FindGameObjectsWithTag("ItemBlack")) {
            ++shown;
            seen.insert(go->name());
        }
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(app->Find("btnRight"));
    }
    // Twelve samples need to show just three different outlines, since the flicker may come back
    // to one it has shown before.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(app->Find("role"));
    EXPECT_EQ(Sounds(*app, "voices", "失物2"), 1);

    WaitForButtons();
    // Three seconds of opening and two of flicker.
    EXPECT_NEAR(Time::time(), 5.0, 0.05);
    EXPECT_EQ(Ctrl()->blackCount(), 1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("ItemBlack").size(), 1u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("ItemBlack")[0], Ctrl()->curBlackItem());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("ItemOrigin").size(), 1u);
}

TEST_F(FindItem, SwitchingWalksThroughTheCandidatesForwardThenBack) {
    StartScene(5);
    WaitForButtons();
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("ItemOrigin").size(), 1u);
    // The positions in the permutation that the walk shows: 0 (already shown), 1 .. 11, 10 .. 0, 1, 2.
    std::vector<int> walk;
    for (int i = 1; i <= 11; ++i) walk.push_back(i);
    for (int i = 10; i >= 0; --i) walk.push_back(i);
    walk.push_back(1);
    walk.push_back(2);
    // The candidate on show before any switch is entry 0, so names[i] is what stands there after i
    // switches: 25 entries for 24 switches.
    std::vector<std::string> names = {Ctrl()->curOriginItem()->name()};
    for (size_t i = 0; i < walk.size(); ++i) {
        Switch();
        const auto shown = GameObject::FindGameObjectsWithTag("ItemOrigin");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Ctrl()->curOriginItem());
        names.push_back(shown[0]->name());
    }
    // The first twelve are twelve different things, and the walk back repeats them in reverse.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 12).size(), 12u);
    // The walk turns at entry 11, so entries mirror around it: names[22] equals names[0],
    // names[12] equals names[10], and entry 11 meets itself.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(names[22 - i], names[i]) << i;
    // Back at the start the walk turns again, so switch 23 shows position 1 and not the last
    // candidate.
    EXPECT_EQ(names[23], names[1]);
    EXPECT_EQ(Sounds(*app, "effect", "Switch"), static_cast<int>(walk.size()));
    EXPECT_EQ(app->CountLog("切换物体音效"), static_cast<int>(walk.size()));
    EXPECT_EQ(app->TraceWith({"\"object\":\"btnWrong\"", "\"name\":\"Click\"", "\"play\""}).size(),
              walk.size());
}

TEST_F(FindItem, AWrongConfirmChangesNothingButTheChildsHead) {
    StartScene(2);
    WaitForButtons();
    // The seed may happen to open on the right thing. One switch is enough to leave it, because
    // the twelve candidates differ.
    if (Matches()) Switch();
    ASSERT_FALSE(Matches());
    GameObject* shown = Ctrl()->curOriginItem();
    const int originCount = Ctrl()->originCount(), step = Ctrl()->step();
    // A copy, not a reference, so that a reshuffle by the wrong answer would show up in the
    // comparison below.
    const std::vector<int> order = Ctrl()->originIndex();
    ASSERT_TRUE(app->Click("btnRight"));
    app->Seconds(1);
    EXPECT_EQ(Ctrl()->curOriginItem(), shown);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(Ctrl()->originCount(), originCount);
    EXPECT_EQ(Ctrl()->step(), step);
    EXPECT_EQ(Ctrl()->originIndex(), order);
    EXPECT_EQ(Ctrl()->count(), 0);
    EXPECT_TRUE(app->Find("btnRight"));
    EXPECT_EQ(app->TraceWith({"\"object\":\"roleBone\"", "\"name\":\"ShakingHead\"", "\"play\""}).size(), 1u);
    EXPECT_EQ(Sounds(*app, "voices", "失物3"), 1);
    EXPECT_EQ(Sounds(*app, "effect", "Wrong"), 1);
    EXPECT_EQ(app->CountLog("物体错误音效"), 1);
    // When the head shake completes the child goes back to "Order".
    ASSERT_TRUE(app->RunUntil(
        [] { return GameObject::Find("roleBone")->GetComponent<Armature>()->CurrentAnimation() == "Order"; },
        3));
}

// A button acts on the press alone: a finger held on it for a second switches once or answers once.
TEST_F(FindItem, AHeldButtonActsOnceOnItsPress) {
    const struct {
        const char* button;
        const char* effect;
    } cases[] = {{"btnWrong", "Switch"}, {"btnRight", "Wrong"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets a fresh scene from the same seed, so the sound count starts at 0 and
        // the first button cannot affect the second.
        StartScene(2);
        WaitForButtons();
        if (Matches()) Switch();
        ASSERT_FALSE(Matches());
        const int originCount = Ctrl()->originCount();
        // Down() and Up() take a point, not a name, which lets the test keep the finger in place
        // for 60 frames between them.
        const Vec3 at = app->Find(c.button)->transform()->position();
        app->Down({at.x, at.y});
        app->Frames(60);
        app->Up({at.x, at.y});
        app->Frames(1);
        EXPECT_EQ(Sounds(*app, "effect", c.effect), 1);
        // Both sides are booleans: the candidate counter must move for the switch button and must
        // stay for the confirm button.
        EXPECT_EQ(Ctrl()->originCount() != originCount, std::string(c.button) == "btnWrong");
    }
}

TEST_F(FindItem, PressesDuringTheFlickerThePauseAndAfterTheLastFindHitNothing) {
    StartScene(4);
    // The buttons are inactive at this point, so FindAny() is needed to learn the position. The
    // taps go to that point because a hidden button has to be hit by place, not by name.
    const Vec3 switchAt = app->FindAny("btnWrong")->transform()->position();
    app->Seconds(3.5);  // flickering: the buttons are hidden
    app->Tap({switchAt.x, switchAt.y});
    EXPECT_EQ(Sounds(*app, "effect", "Switch"), 0);

    WaitForButtons();
    GameObject* before = Ctrl()->curOriginItem();
    ASSERT_TRUE(app->Click("objPauseButton"));
    app->Frames(1);
    // The switch button is still there under the menu, so this tap tests that the menu takes the
    // press.
    app->Tap({switchAt.x, switchAt.y});  // under the pause menu
    app->Seconds(0.5);
    EXPECT_EQ(Ctrl()->curOriginItem(), before);
    EXPECT_EQ(Sounds(*app, "effect", "Switch"), 0);
    ASSERT_TRUE(app->Click("btnContinue"));
    app->Frames(1);

    for (int found = 0; found < 4; ++found) FindOne();
    EXPECT_TRUE(Ctrl()->isFinish());
    app->Frames(1);
    // Even a button that shows again answers no more.
    GameObject* shown = Ctrl()->curOriginItem();
    const int switches = Sounds(*app, "effect", "Switch");
    for (const char* name : {"btnWrong", "btnRight"}) {
        // Showing the buttons by force lets the clicks get through to them, so it is the finished
        // state that must refuse the answers and not the hidden buttons.
        app->FindAny(name)->SetActive(true);
        ASSERT_TRUE(app->Click(name));
    }
    EXPECT_EQ(Ctrl()->curOriginItem(), shown);
    EXPECT_EQ(Sounds(*app, "effect", "Switch"), switches);
    EXPECT_EQ(Ctrl()->count(), 4);
    EXPECT_EQ(Sounds(*app, "effect", "Right"), 4);
}

TEST_F(FindItem, ARightAnswerFliesIntoTheOutlineAndFourEndInTheComic) {
    StartScene(6);
    FindOne();
    EXPECT_EQ(Ctrl()->count(), 1);
    EXPECT_EQ(app->CountLog("物体正确音效"), 1);
    EXPECT_EQ(Sounds(*app, "effect", "Right"), 1);
    EXPECT_EQ(app->TraceWith({"\"object\":\"roleBone\"", "\"name\":\"HappyFinish2\"", "\"play\""}).size(),
              1u);
    EXPECT_EQ(app->TraceWith({"\"object\":\"mirrorBone\"", "\"name\":\"Appear\"", "\"play\""}).size(), 1u);
    GameObject* outline = Ctrl()->curBlackItem();
    const std::string copyName = outline->name() + "(Clone)";
    EXPECT_FALSE(app->Find("btnRight"));
    app->Seconds(0.25);  // half way
    GameObject* copy = app->Find(copyName);
    ASSERT_TRUE(copy);
    // Half a second is the length of the flight, so after 0.25 s the copy is still on its way, and
    // the outline keeps its dark colour until the copy arrives.
    EXPECT_NE(copy->transform()->position(), outline->transform()->position());
    EXPECT_NE(outline->GetComponent<SpriteRenderer>()->color(), Color::white());
    app->Seconds(0.3);
    EXPECT_FALSE(app->Find(copyName));
    EXPECT_EQ(outline->GetComponent<SpriteRenderer>()->color(), Color::white());
    EXPECT_TRUE(app->Find("psShiny")->GetComponent<ParticleEffect>()->IsPlaying());
    // Three seconds after the find the next outline flickers, and two later it settles.
    app->Seconds(2.5);
    EXPECT_EQ(app->TraceWith({"\"object\":\"mirrorBone\"", "\"name\":\"Static\"", "\"play\""}).size(), 1u);
    EXPECT_FALSE(app->Find("psShiny")->GetComponent<ParticleEffect>()->IsEmitting());
    EXPECT_FALSE(app->Find("btnRight"));
    app->Seconds(2);
    EXPECT_EQ(Ctrl()->blackCount(), 2);
    EXPECT_TRUE(app->Find("btnRight"));

    for (int found = 1; found < 4; ++found) FindOne();
    const double t0 = Time::time();
    EXPECT_TRUE(app->HasLog("完成寻找失物关卡"));
    auto* confetti = app->Find(FindItemCtrl::kConfetti)->GetComponent<ParticleEffect>();
    // The confetti is due one second after the last find; 0.95 s and then 1.05 s close in on that
    // moment from both sides.
    app->Seconds(0.95);
    EXPECT_FALSE(confetti->IsEmitting());
    app->Seconds(0.1);
    EXPECT_TRUE(confetti->IsEmitting());
    EXPECT_EQ(app->TraceWith({"ShowRoleTip", "\"key\":\"HappyFinish1\"", "[\"失物6\",5]"}).size(), 1u);
    EXPECT_FALSE(app->Find("role"));
    EXPECT_EQ(app->TraceWith({"PLAY_GAMEOVER_ANIM"}).size(), 0u);
    ASSERT_TRUE(app->RunUntil([&] { return !app->TraceWith({"PLAY_GAMEOVER_ANIM", "Level1"}).empty(); }, 7));
    // Six seconds from the last find to the comic: one until the confetti and the closing tip,
    // then five more.
    EXPECT_NEAR(Time::time() - t0, 6.0, 0.05);
    EXPECT_FALSE(confetti->IsEmitting());
    app->Frames(2);
    EXPECT_TRUE(app->Find("Comic1(Clone)"));
    EXPECT_EQ(app->TraceWith({"\"op\":\"level_end\"", "寻找失物/1"}).size(), 1u);
}

TEST_F(FindItem, FewerThanFourOutlinesEndTheStoryWithAnError) {
    StartScene();
    app->Frames(1);
    const auto outlines = GameObject::FindGameObjectsWithTag("ItemBlack");
    // The first three outlines keep their tag, so one too few is left. It has to happen before the
    // flicker starts at 3 s and the wanted outlines are drawn.
    for (size_t i = 3; i < outlines.size(); ++i) outlines[i]->SetTag("Untagged");
    app->Seconds(3.2);
    bool logged = false;
    for (const test::LogLine& l : app->Logs())
        logged |= l.level == LogLevel::Error && l.text.find("寻找失物") != std::string::npos;
    EXPECT_TRUE(logged);
    // The story still sends its ending message, so the player moves on to the comic instead of
    // being stuck in a scene without buttons.
    EXPECT_EQ(app->TraceWith({"PLAY_GAMEOVER_ANIM", "Level1"}).size(), 1u);
    EXPECT_TRUE(Ctrl()->isFinish());
    EXPECT_FALSE(app->Find("btnRight"));
}

}  // namespace
}  // namespace lh
