// The entrance: the cartoon once per run, skipping it, the start button, and the story comics.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "hub/Game_Animations.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

using test::Routed;
using test::Sounds;

SceneRegistrar regStory("HubTestStory", &test::BuildStoryStandIn);

// FindAny() includes inactive objects, and activeInHierarchy() also turns false when a parent is
// off. A missing object gives false as well, so EXPECT_FALSE(Active(...)) does not prove that the
// object exists.
bool Active(const test::TestApp& app, const std::string& name) {
    GameObject* go = app.FindAny(name);
    return go && go->activeInHierarchy();
}

TEST(Entrance, CartoonPlaysOncePerRunAndTheStartButtonRoutesToTheHub) {
    test::TestApp app(test::FreshRun());
    app.Start("游戏入口");
    app.Frames(2);
    EXPECT_TRUE(Active(app, "cartoonCanvas"));
    EXPECT_FALSE(Active(app, "StartCanvas"));
    EXPECT_EQ(Sounds(app, "voices", "入口问候"), 1);
    EXPECT_EQ(Sounds(app, "bgm", "Bg1"), 1);

    ASSERT_TRUE(app.Click("btnSkip"));
    app.Frames(2);
    EXPECT_TRUE(Active(app, "StartCanvas"));
    ASSERT_TRUE(app.Click("btnStart"));
    app.Frames(1);
    EXPECT_TRUE(app.HasLog("开始按钮音效"));
    EXPECT_EQ(Sounds(app, "effect", "Start"), 1);
    EXPECT_EQ(Routed(app, "关卡选择"), 1);
    // The route is recorded at the press, but the scene changes some time later, so the test waits
    // for the hub to become active before it asks for the way back.
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "关卡选择"; }, 5));

    // Back to the entrance in the same run: the start screen at once, no cartoon, no greeting.
    app.ClearCaptures();
    // The captures have just been emptied, so the greeting count of 0 below speaks for this second
    // visit alone; the first visit's greeting would otherwise make it 1.
    test::Router().LoadNextScene("游戏入口");
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "游戏入口"; }, 5));
    app.Frames(2);
    for (const char* screen : {"StartCanvas", "tgCanvas", "xyCanvas"})
        EXPECT_TRUE(Active(app, screen)) << screen;
    EXPECT_FALSE(Active(app, "cartoonCanvas"));
    EXPECT_EQ(Sounds(app, "voices", "入口问候"), 0);
}

TEST(Entrance, SkipStopsTheGreetingAtOnceWhileAnEndedCartoonLetsItFinish) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        test::TestApp app(test::FreshRun());
        app.Start("游戏入口");
        app.Seconds(4);  // into the second line
        if (skip) {
            ASSERT_TRUE(app.Click("btnSkip"));
            app.Frames(2);
            // The cut is checked on the audio source itself, two frames after the click: at 4 s a
            // line is being spoken, so silence here can only come from the skip.
            EXPECT_FALSE(VoiceManager::Instance()->voiceSource()->isPlaying());
            EXPECT_EQ(Sounds(app, "effect", "按钮"), 1);
        } else {
            ASSERT_TRUE(app.RunUntil([&] { return Active(app, "StartCanvas"); }, 20));
            EXPECT_EQ(Sounds(app, "effect", "按钮"), 0);
            // The start screen opens when the cartoon ends, not when the voice does, so the
            // finished flag has to be still false at this moment.
            EXPECT_FALSE(VoiceManager::Instance()->IsFinishEffect);  // the last line is still being spoken
        }
        EXPECT_TRUE(Active(app, "StartCanvas"));
        EXPECT_FALSE(Active(app, "cartoonCanvas"));
        // Both ways out of the cartoon must announce the start screen once; a skip that also let
        // the normal ending run would give 2.
        EXPECT_EQ(app.TraceWith({"\"ev\":\"msg\"", "ShowMoreGameItem"}).size(), 1u);
        // Long enough for the rest of the greeting to be spoken. Its third line is then heard once
        // after a full cartoon and not at all after a skip, which shows that the skip drops the
        // waiting lines along with the current one.
        app.Seconds(16);
        EXPECT_EQ(Sounds(app, "voices", "入口3"), skip ? 0 : 1);
        // The flag turns true when the lines run out by themselves. A skip leaves it false for
        // good, so false does not mean that something is still playing.
        EXPECT_EQ(VoiceManager::Instance()->IsFinishEffect, !skip);
    }
}

// Plays a story's comic in the stand-in scene; returns its behaviour.
Game_Animations* PlayComic(test::TestApp& app, const char* key) {
    // The test sends the message that a finished story would send, with the story's level as its
    // key. The comic is looked up one frame later, and the result is null if none appeared, so
    // callers check it.
    MessageEntity me(key);
    MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", me);
    app.Frames(1);
    return GameObject::FindObjectOfType<Game_Animations>();
}

TEST(Comic, FirstComicOfAnInstallLeadsToTheShootingGameLaterOnesToTheHub) {
    const struct {
        int playTimes;
        bool skip;
        const char* target;
    } cases[] = {
        {0, false, "投篮游戏"}, {0, true, "投篮游戏"}, {1, false, "关卡选择"}, {1, true, "关卡选择"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.skip ? " skipped" : " ended"));
        test::TestApp app(test::FreshRun());
        // Written just for a non-zero count, so the first two cases run with the key absent, as on
        // a new install. It has to be set before the scene starts and the comic picks its target.
        if (c.playTimes) Prefs::SetInt("PlayTimes", c.playTimes);
        app.Start("HubTestStory");
        app.Frames(2);
        ASSERT_NE(PlayComic(app, "Level2"), nullptr);
        if (c.skip) {
            app.Seconds(1);
            ASSERT_TRUE(app.Click("btnSkip"));
            app.Frames(2);
            EXPECT_FALSE(VoiceManager::Instance()->voiceSource()->isPlaying());
        } else {
            ASSERT_TRUE(app.RunUntil([&] { return Routed(app, c.target) > 0; }, 15));
        }
        EXPECT_EQ(Routed(app, c.target), 1);
        // All four cases end at 1: a count of 0 is raised to 1, and a count of 1 stays there
        // instead of growing to 2.
        EXPECT_EQ(Prefs::GetInt("PlayTimes", 0), 1);
    }
}

TEST(Comic, WaitsForBothPanelsAndBothVoiceLines) {
    test::TestApp app(test::FreshRun());
    // One earlier comic makes the hub the target, which is the route the checks below wait for.
    Prefs::SetInt("PlayTimes", 1);
    app.Start("HubTestStory");
    app.Frames(2);
    Game_Animations* comic = PlayComic(app, "Level3");
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->gameObject()->name(), "Comic3(Clone)");
    EXPECT_EQ(comic->transform()->parent()->gameObject()->name(), "GameEnd(Clone)");
    EXPECT_TRUE(Active(app, "animationLeft"));
    EXPECT_FALSE(Active(app, "animationRight"));
    EXPECT_FALSE(app.TraceWith({"\"ev\":\"host\""}).empty());  // the advert request

    // Both panels have played (3 s each) while the second line is still being spoken.
    ASSERT_TRUE(app.RunUntil([&] { return comic->isAnimFinish(); }, 8));
    // The moment both panels are done. The route must still be at 0 here and come more than half a
    // second later, which shows that the voice, not the picture, holds the comic open.
    const double panelsDone = Time::time();
    EXPECT_TRUE(Active(app, "animationRight"));
    EXPECT_EQ(Sounds(app, "voices", "小漫画三2"), 1);
    EXPECT_EQ(Routed(app, "关卡选择"), 0);
    ASSERT_TRUE(app.RunUntil([&] { return Routed(app, "关卡选择") > 0; }, 8));
    EXPECT_GT(Time::time(), panelsDone + 0.5);
    const auto* voices = VoiceManager::Instance();
    // The flag did become true when the second line ended, or the comic would still be waiting;
    // the comic then resets it so that the next user of the voices does not take the old true for
    // its own.
    EXPECT_FALSE(voices->IsFinishEffect);  // taken back by the comic
    EXPECT_FALSE(voices->voiceSource()->isPlaying());
}

// The comic's ribbon names its story, in the run's language.
TEST(Comic, TheRibbonCarriesItsStorysTitleInTheRunsLanguage) {
    std::set<std::string> titles;
    for (const char* lang : {"zh", "en"}) {
        for (const char* key : {"Level1", "Level2", "Level3", "Level4"}) {
            SCOPED_TRACE(std::string(lang) + " " + key);
            test::TestApp::Config cfg = test::FreshRun();
            // The language belongs to the configuration, so it is set before the app is built from
            // it; every language and story pair gets an app of its own.
            cfg.lang = lang;
            test::TestApp app(cfg);
            app.Start("HubTestStory");
            app.Frames(2);
            Game_Animations* comic = PlayComic(app, key);
            ASSERT_NE(comic, nullptr);
            Transform* title = comic->transform()->Find("imgs1/title");
            ASSERT_NE(title, nullptr);
            const Text* text = title->gameObject()->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(title->gameObject()->activeInHierarchy());
            // This check also guards the next one: all_of() is true for an empty text, which would
            // pass as an English title.
            EXPECT_FALSE(text->text().empty());
            // English titles are plain letters; Chinese ones are not.
            const bool ascii = std::all_of(text->text().begin(), text->text().end(),
                                           [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
            EXPECT_EQ(ascii, std::string(lang) == "en") << text->text();
            titles.insert(text->text());
        }
    }
    // Four stories in two languages make eight entries in the set; any title used twice would
    // leave fewer.
    EXPECT_EQ(titles.size(), 8u) << "each story its own title in each language";
}

// A story's own character wears the same body, arms and hat in its scene as in its comic.
TEST(Comic, EachStorysCharacterLooksAsInItsComic) {
    // Reads the armature files straight from the source tree, with no app running. Sprites come
    // out in the order of the requested names, not of the file, so two characters can be compared
    // element by element.
    auto sprites = [](const std::string& file, const std::vector<std::string>& parts) {
        std::ifstream in(std::string(LH_SOURCE_DIR) + "/assets/static/" + file + ".arm.json");
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        std::vector<std::string> out;
        for (const std::string& name : parts)
            for (const auto& part : doc.value("parts", nlohmann::json::array()))
                if (part.value("name", "") == name) out.push_back(part.value("sprite", ""));
        return out;
    };
    const struct {
        const char* scene;
        const char* comic;
        const char* prefix;  // of the character's parts in the comic
    } cases[] = {{"Hub/FindItem/Armatures/FindKid", "Hub/Armatures/Comic1L", "a"},
                 {"Hub/Kitchen/Armatures/KitchenRole", "Hub/Armatures/Comic4L", "c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string p = c.prefix;
        const auto inScene = sprites(c.scene, {"body", "armL", "armR", "hat"});
        // A part that is not found adds nothing to the list, and two empty lists would compare
        // equal, so the count of four is what gives the comparison below its value.
        ASSERT_EQ(inScene.size(), 4u);
        // The comic holds several characters in one file, so part names carry a prefix: with "a"
        // the body is looked up as "abody".
        EXPECT_EQ(inScene, sprites(c.comic, {p + "body", p + "armL", p + "armR", p + "hat"}));
    }
}

}  // namespace
}  // namespace lh
