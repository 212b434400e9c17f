// The watch-video continue panel: the offer, the host's answers, the countdown and the messages.
#include <gtest/gtest.h>

#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Host.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "shell/ads/WatchVideoContinue.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::TestApp;

// Registered during static initialisation, before any test runs, so that Panel can start this
// scene by its name. The panel's prefab is all it creates.
SceneRegistrar continueScene("ContinueTestScene",
                             [] { Prefabs::Get("Prefabs/WatchVideoContinue").Instantiate(); });

// The cast is to a reference, so a current host of another type throws std::bad_cast instead of
// giving a null pointer.
RecordingHost& Recorder() {
    return dynamic_cast<RecordingHost&>(Host::Current());
}

// The bus messages of the run, in order.
std::vector<std::string> Messages(const TestApp& app) {
    std::vector<std::string> out;
    // The name is matched with its quotes, so a longer message name starting the same way is not
    // taken. Messages other than these three are left out, and the list always covers the whole
    // run so far.
    for (const auto& line : app.TraceWith({"\"ev\":\"msg\""}))
        for (const char* m : {"MVContinuePFPenguin", "WVContinueBasketball", "WVExitBasketball"})
            if (line.find(std::string("\"name\":\"") + m + "\"") != std::string::npos) out.push_back(m);
    return out;
}

TestApp::Config WithLang(const char* lang) {
    TestApp::Config c;
    c.lang = lang;
    return c;
}
TestApp::Config WithScript(const char* script) {
    TestApp::Config c;
    c.script = script;
    return c;
}

// Tests compare whole vectors, so the order counts, and a missing or repeated message fails too.
const std::vector<std::string> kContinue = {"MVContinuePFPenguin", "WVContinueBasketball"};
const std::vector<std::string> kExit = {"WVExitBasketball"};

// One running app with the panel scene, made anew by each test or case so that no messages carry
// over. `wvc` is a plain pointer that this struct does not delete; use it only while `app` lives.
struct Panel {
    TestApp app;
    WatchVideoContinue* wvc = nullptr;
    explicit Panel(TestApp::Config cfg = {}) : app(std::move(cfg)) {
        app.Start("ContinueTestScene");
        app.Frames(1);
        wvc = WatchVideoContinue::Instance();
    }
    // Opens the offer and lets its pictures fade and move in.
    void Offer() {
        // No frame runs while the scale is 0: only the SetContinueUI call meets the pause, and the
        // 1.2 s afterwards pass with the clock running.
        Time::SetTimeScale(0);  // the game pauses behind the offer
        wvc->SetContinueUI(0, true);
        Time::SetTimeScale(1);
        app.Seconds(1.2);
    }
    // The child asks for the video (the continue button).
    void Ask() { ASSERT_TRUE(app.Click("continuebtn")); }
    // The result of FindAny is used unchecked, so the name must exist in the scene, be the object
    // active or hidden.
    bool Shown(const char* name) { return app.FindAny(name)->activeInHierarchy(); }
    // Plays the host's side by calling the method by name. A failed ASSERT leaves only this
    // helper; the test that called it goes on.
    void Host(const char* method) { ASSERT_TRUE(HostActivity::CallBack("WatchVideoContinue", method)); }
};

TEST(WatchVideoContinue, OfferShowsLocalisedPicturesAndTheAttentionAnimation) {
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        Panel p(WithLang(lang));
        // The count is 1 for the second language as well, so each app start makes the call once
        // and begins with an empty record.
        EXPECT_EQ(Recorder().Count("InitVideoAds"), 1);
        EXPECT_EQ(p.app.Find("WatchVideoContinue"), p.wvc->gameObject());
        EXPECT_FALSE(p.Shown("continueUI"));
        p.Offer();
        EXPECT_TRUE(p.Shown("continueUI"));
        const std::string folder = std::string(lang) == "zh" ? "CNSprite/" : "ENGSprite/";
        // Each pair is a scene object and the sprite file it must show. The first entry spells out
        // the pair type, which the braces after it take over.
        for (auto [object, picture] :
             {std::pair{"textIsChinese", "奖励界面UI"}, {"continuebtn", "是"}, {"exitBtn", "否"}}) {
            Image* image = p.app.FindAny(object)->GetComponent<Image>();
            ASSERT_TRUE(image->sprite()) << object;
            EXPECT_EQ(image->sprite()->path(), "LanguageLocalization/Sprites/" + folder + picture);
            EXPECT_FLOAT_EQ(image->alpha(), 1) << object;
        }
        // Height 0 is where the move ends, as alpha 1 is where the fade ends; both must be reached
        // within the 1.2 s Offer waits.
        EXPECT_FLOAT_EQ(p.app.FindAny("backdrop")->transform()->localPosition().y, 0);
        EXPECT_TRUE(p.Shown("continuebtn"));
        EXPECT_TRUE(p.Shown("TV"));
        EXPECT_TRUE(p.wvc->continueBtnAnimStarted());
        EXPECT_EQ(p.wvc->dgindex(), 0);
    }
}

TEST(WatchVideoContinue, ASecondOfferDoesNotStartASecondAttentionAnimation) {
    Panel p;
    p.Offer();
    // The fade and the move are over by now, so only the tweens that never end are counted.
    int endless = Tweens::ActiveCount();  // the blinking, the wobble and the button's pulse
    EXPECT_EQ(endless, 3);
    // Hidden directly instead of through an answer, so no path that might stop the animations runs
    // before the second offer. Starting them again on top of the old ones would raise the count
    // above 3.
    p.app.FindAny("continueUI")->SetActive(false);
    p.Offer();
    EXPECT_EQ(Tweens::ActiveCount(), endless);
    EXPECT_TRUE(Tweens::IsTweening(p.app.FindAny("jingGao")->GetComponent<Image>()));
}

TEST(WatchVideoContinue, WatchedVideoCountsDownThenContinues) {
    Panel p;
    p.Offer();
    ASSERT_TRUE(p.app.Click("continuebtn"));
    EXPECT_EQ(Recorder().Count("ShowVideoAD"), 1);
    EXPECT_TRUE(p.app.HasLog("看广告继续"));
    // Asking alone must publish nothing, however long the host takes.
    p.app.Seconds(2);
    EXPECT_TRUE(Messages(p.app).empty());  // waiting for the host

    // The test raises the flag itself, so that CloseWatchVideo at the end has something to clear.
    WatchVideoContinue::IsWatchVideo = true;
    p.Host("AfterVideoBasketBall");
    EXPECT_FALSE(p.Shown("continueUI"));
    EXPECT_TRUE(p.Shown("reciprocalUI"));
    Image* count = p.app.FindAny("reciprocalUI")->GetComponent<Image>();
    std::vector<std::string> shown;
    double begun = Time::time();
    // The condition doubles as a probe: it notes the picture's path whenever it changes, until the
    // first message appears. An empty path would be noted as well, so the comparison below also
    // proves that the countdown never shows a blank picture.
    p.app.RunUntil([&] {
        std::string path = count->sprite() ? count->sprite()->path() : "";
        if (shown.empty() || shown.back() != path) shown.push_back(path);
        return !Messages(p.app).empty();
    });
    // Three pictures at one second each; the margin absorbs the frame steps.
    EXPECT_NEAR(Time::time() - begun, 3.0, 0.05);
    EXPECT_EQ(shown, (std::vector<std::string>{"UI/Countdown/3", "UI/Countdown/2", "UI/Countdown/1"}));
    EXPECT_EQ(Messages(p.app), kContinue);
    p.Host("CloseWatchVideo");
    EXPECT_FALSE(WatchVideoContinue::IsWatchVideo);
}

TEST(WatchVideoContinue, WithoutCountdownPicturesContinuesAtOnce) {
    Panel p;
    // The list must be emptied before the host answers, as the answer is what starts the
    // countdown.
    p.wvc->_reciprocalPres.clear();
    p.Offer();
    p.Ask();
    p.Host("AfterVideoBasketBall");
    // No frame runs between the answer and this check, so the messages must come from within the
    // callback itself.
    EXPECT_EQ(Messages(p.app), kContinue);
}

// Three ways to end without a continue. Each must publish the exit exactly once, hide the offer
// and set the clock going again.
TEST(WatchVideoContinue, GivingUpPublishesOnlyTheExit) {
    struct Road {
        const char* what;
        std::function<void(Panel&)> act;
    };
    const Road roads[] = {
        {"exit button", [](Panel& p) { ASSERT_TRUE(p.app.Click("exitBtn")); }},
        {"video not completed",
         [](Panel& p) {
             p.Ask();
             p.Host("FailVideoBasketBall");
         }},
        {"no video loaded",
         [](Panel& p) {
             p.Ask();
             p.Host("ShowLoadFail");
             EXPECT_TRUE(p.Shown("showloadfailUI"));
             EXPECT_FALSE(p.Shown("continueUI"));
             p.app.Seconds(1);
             EXPECT_TRUE(Messages(p.app).empty());  // waits for the child
             ASSERT_TRUE(p.app.Click("showloadfailbtn"));
             EXPECT_FALSE(p.Shown("showloadfailUI"));
         }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        Panel p;
        p.Offer();
        // The clock is stopped so that the check for 1 below proves something. It stops before the
        // video is asked for, so the answer acts at once; a pause that begins after the request
        // holds it back, as AnAnswerDuringALaterPauseWaitsForThePauseToEnd shows.
        Time::SetTimeScale(0);
        r.act(p);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(p.Shown("continueUI"));
        EXPECT_EQ(Messages(p.app), kExit);
        // Only the refusal by button writes this log line; the two failures must not pass for a
        // refusal.
        EXPECT_EQ(p.app.HasLog("看广告 按否"), std::string(r.what) == "exit button");
    }
}

const char* const kAnswers[] = {"AfterVideoBasketBall", "FailVideoBasketBall", "ShowLoadFail"};

// Every answer is tried in three states without an open request: never asked, refused after
// asking, and already answered. Each of the nine combinations gets a fresh panel.
TEST(WatchVideoContinue, AnAnswerNobodyAskedForChangesNothing) {
    struct Road {
        const char* what;
        std::function<void(Panel&)> before;
    };
    const Road roads[] = {
        {"offer shown, video not asked for", [](Panel&) {}},
        {"offer refused",
         [](Panel& p) {
             p.Ask();
             ASSERT_TRUE(p.app.Click("exitBtn"));
         }},
        {"host answered already",
         [](Panel& p) {
             p.Ask();
             p.Host("FailVideoBasketBall");
         }},
    };
    for (const Road& r : roads)
        for (const char* answer : kAnswers) {
            SCOPED_TRACE(std::string(r.what) + ", " + answer);
            Panel p;
            p.Offer();
            r.before(p);
            // Taken after the preparation, because a refusal or a failed video has already
            // published the exit. The late answer must add nothing to that.
            const auto messages = Messages(p.app);
            const bool offer = p.Shown("continueUI");
            Time::SetTimeScale(0);  // a paused game stays paused
            p.Host(answer);
            p.app.Seconds(0.5);
            EXPECT_EQ(Time::timeScale(), 0);
            Time::SetTimeScale(1);
            // Longer than the 3 s countdown, so a continue that had been started by mistake would
            // show up in the messages.
            p.app.Seconds(4);
            EXPECT_EQ(Messages(p.app), messages);
            EXPECT_EQ(p.Shown("continueUI"), offer);
            EXPECT_FALSE(p.Shown("showloadfailUI"));
            EXPECT_FALSE(p.Shown("reciprocalUI"));
            EXPECT_TRUE(p.app.HasLog(std::string("WatchVideoContinue: ") + answer +
                                     " without a video asked for; ignored"));
        }
}

// An answer that arrives in a pause begun after the request is held: it neither changes the panel
// nor publishes until the clock runs again, and then it takes its usual course.
TEST(WatchVideoContinue, AnAnswerDuringALaterPauseWaitsForThePauseToEnd) {
    struct Case {
        const char* answer;
        std::vector<std::string> messages;  // once the pause is over
        const char* shown;                  // the panel shown then
        bool askedStandingStill = false;    // the game stood still behind the offer, then went on
    };
    const Case cases[] = {{"AfterVideoBasketBall", kContinue, "reciprocalUI"},
                          {"FailVideoBasketBall", kExit, nullptr},
                          {"ShowLoadFail", {}, "showloadfailUI"},
                          {"AfterVideoBasketBall", kContinue, "reciprocalUI", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.askedStandingStill ? ", asked standing still" : ""));
        Panel p;
        p.Offer();
        if (c.askedStandingStill) Time::SetTimeScale(0);
        p.Ask();
        Time::SetTimeScale(1);
        // One frame with the clock running separates the two stops of the last case, which makes
        // the second a new pause and not the one the video was asked in.
        p.app.Frames(1);
        Time::SetTimeScale(0);  // the pause menu opens while the video plays
        p.Host(c.answer);
        // Outlasts the 3 s countdown, so one that ran on during the pause would have published by
        // now.
        p.app.Seconds(5);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(p.Shown("continueUI"));
        EXPECT_FALSE(p.Shown("reciprocalUI"));
        EXPECT_FALSE(p.Shown("showloadfailUI"));
        EXPECT_TRUE(Messages(p.app).empty());
        Time::SetTimeScale(1);  // the menu closes
        // A single frame after the pause must be enough for the held answer to act.
        p.app.Frames(1);
        EXPECT_FALSE(p.Shown("continueUI"));
        if (c.shown) {
            EXPECT_TRUE(p.Shown(c.shown));
        }
        // Just over the three seconds of the countdown. After ShowLoadFail the list stays empty
        // even so, since the exit waits for a click on showloadfailbtn.
        p.app.Seconds(3.1);  // the countdown of a watched video
        EXPECT_EQ(Messages(p.app), c.messages);
        // The held answer uses up the request, whichever answer it was.
        EXPECT_FALSE(p.wvc->videoAsked());
    }
}

TEST(WatchVideoContinue, ScriptedHostCallbacksReachThePanel) {
    // Each script line gives a time in seconds, the word host, the method and, optionally, a text.
    // The second line shows that a text does not keep the callback from arriving.
    Panel p(WithScript("0.5 host FailVideoBasketBall\n0.6 host CloseWatchVideo ignored-text\n"));
    p.wvc->SetContinueUI(0, true);
    // Asks without a click. The request must be open before 0.5 s, or the scripted failure would
    // be ignored as an answer nobody asked for.
    p.wvc->WatchVideoBasketBall();
    WatchVideoContinue::IsWatchVideo = true;
    p.app.Seconds(1);
    EXPECT_EQ(Messages(p.app), kExit);
    EXPECT_FALSE(WatchVideoContinue::IsWatchVideo);
}

}  // namespace
}  // namespace lh
