// The desktop host: advert card, rewarded video, toasts, quitting, and the parental gate in front of
// every address it opens.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/LanguageLocalization.h"
#include "platform/automation/Script.h"
#include "platform/base/Resources.h"
#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ads/DesktopHost.h"
#include "shell/ads/DesktopHostOverlay.h"
#include "shell/ads/HostAdvertPanel.h"
#include "shell/ads/HostToast.h"
#include "shell/ads/HostVideoPanel.h"
#include "shell/ads/ParentalGate.h"
#include "shell/ads/WatchVideoContinue.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::TestApp;

// Drives the desktop host through calls by method name and watches what its overlay does. The
// Desktop fixture installs the host before the scene starts and gives it an opener that writes
// addresses to a list, so no browser is launched. A request for an address first opens the
// parental gate; the tests hold its answer buttons for measured stretches of run time, then
// compare the list with what should have been let through. The card, video and toast tests step
// the same clock to just before and just after a limit.
SceneRegistrar hostScene("HostTestScene", [] { Prefabs::Get("Prefabs/WatchVideoContinue").Instantiate(); });

// One app run with a DesktopHost in place. The URL opener captures this, so an instance has to
// stay where it was built: a copy or move would leave the host writing to the old object's list.
struct Desktop {
    TestApp app;
    // Borrowed, not owned: ownership moves on at Host::Install, and the destructor is what
    // replaces the host.
    DesktopHost* host = nullptr;
    std::vector<std::string> opened;

    explicit Desktop(HostSettings settings = {}) {
        auto h = std::make_unique<DesktopHost>(settings);
        // Taken before the move below, which leaves h empty.
        host = h.get();
        // Returning true reports the address as opened, so the host takes its success path.
        host->SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Host::Install(std::move(h));
        app.Start("HostTestScene");
        app.Frames(1);
    }
    // Other tests cast the current host to RecordingHost& and would throw on a DesktopHost left
    // behind. This body runs before the members are destroyed, so the swap happens while the list
    // the opener writes to still exists.
    ~Desktop() { Host::Install(std::make_unique<RecordingHost>()); }
    DesktopHostOverlay* overlay() { return host->Overlay(); }
    ParentalGate* gate() { return overlay()->gate.get(); }
    Vec2 ScreenOf(const std::string& name) {
        Vec2 p;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A missing object marks the test failed and the default point is returned.
        EXPECT_TRUE(LocateObjectOnScreen(name, p)) << name;
        return p;
    }
    // Presses and releases at one point, looked up before the press, so the finger does not follow
    // a button that moves. The two frames after the release let its effects land before the caller
    // checks them.
    void Hold(const std::string& name, double seconds) {
        Vec2 p = ScreenOf(name);
        app.DownScreen(p);
        app.Seconds(seconds);
        app.UpScreen(p);
        app.Frames(2);
    }
    // Returns the first of the three buttons whose value is the answer, or with false the first
    // whose value is not. With an answer of 12 and values 9, 12, 15, true gives 1 and false gives
    // 0. Ask again for each sum, since the result holds just for the one on show. With no match,
    // -1 makes a button name that ScreenOf reports as missing.
    int AnswerButton(bool right) {
        for (int i = 0; i < 3; ++i)
            if ((gate()->valueOf(i) == gate()->answer()) == right) return i;
        return -1;
    }
};

TEST(DesktopHost, PackageNames) {
    // A name needs at least two parts joined by dots, each starting with a letter and going on
    // with letters, digits or underscores.
    for (const char* ok : {"com.example.fruitfarm", "a.b", "Com.Example_1.x9"})
        EXPECT_TRUE(DesktopHost::IsPackageName(ok)) << ok;
    // Near misses of that rule (one part, an empty part, a part starting with a digit or
    // underscore) stand beside shell and path characters, because the name ends up inside a store
    // address.
    for (const char* bad : {"", "com", ".com.x", "com..x", "com.1x", "com.x.", "com.ex-ample",
                            "com.x;rm -rf ~", "com.x/../y", "com.x y", "https://evil.example/x", "com._x"})
        EXPECT_FALSE(DesktopHost::IsPackageName(bad)) << bad;
}

TEST(DesktopHost, NumbersInWords) {
    // One value for each way a number is put together: a single word, ten, a teen, a round ten and
    // a compound. Chinese 15 has no leading 一, and the English compound takes a hyphen.
    const std::tuple<int, const char*, const char*> cases[] = {{7, "seven", "七"},
                                                               {10, "ten", "十"},
                                                               {15, "fifteen", "十五"},
                                                               {20, "twenty", "二十"},
                                                               {38, "thirty-eight", "三十八"}};
    for (auto [n, en, zh] : cases) {
        EXPECT_EQ(ParentalGate::EnglishWords(n), en);
        EXPECT_EQ(ParentalGate::ChineseWords(n), zh);
    }
}

TEST(DesktopHost, GateOpensAddressesOnlyAfterTheRightAnswerIsHeld) {
    struct Case {
        // A null arg means a call without an argument, which differs from an empty string. An
        // empty url marks the privacy page, whose address is checked by its parts.
        const char* method;
        const char* arg;
        std::string url;
    };
    // Default settings, the same as Desktop uses below, so the expected addresses are built from
    // the values the host has.
    HostSettings s;
    const Case cases[] = {
        {"RateUs", "com.example.fruitfarm",
         "https://store.example.com/apps/details?id=com.example.fruitfarm"},
        {"RateMe", nullptr, s.ratingPage},
        {"SendEmail", nullptr, "mailto:" + s.mailAddress},
        {"SendQQMsg", nullptr, "https://chat.example.com/contact?account=" + s.chatAccount},
        {"GoToProtocol", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A fresh run for each method keeps both the list of opened addresses and the trace count
        // to that one call.
        Desktop d;
        std::string arg = c.arg ? c.arg : "";
        Host::Current().Call(c.method, c.arg ? &arg : nullptr);
        ASSERT_TRUE(d.gate()->IsOpen());
        EXPECT_TRUE(d.opened.empty());
        // A tap on the right answer is not enough; holding it is.
        d.app.Tap({0, 0});
        // Half a second is too short a hold, so the gate stays on the first sum.
        d.Hold("Answer" + std::to_string(d.AnswerButton(true)), 0.5);
        EXPECT_TRUE(d.gate()->IsOpen());
        EXPECT_TRUE(d.opened.empty());
        // The button is looked up again for each hold, because the second sum has its own answer
        // and values.
        d.Hold("Answer" + std::to_string(d.AnswerButton(true)), 2.1);
        EXPECT_TRUE(d.gate()->IsOpen());  // the second sum
        EXPECT_TRUE(d.opened.empty());
        d.Hold("Answer" + std::to_string(d.AnswerButton(true)), 2.1);
        EXPECT_FALSE(d.gate()->IsOpen());
        ASSERT_EQ(d.opened.size(), 1u);
        if (c.url.empty()) {
            // The page's folder depends on where the resources lie, so just the scheme at the
            // start and the end of the path are compared. A result of 0 from rfind with position 0
            // means "starts with".
            EXPECT_EQ(d.opened[0].rfind("file://", 0), 0u);
            EXPECT_NE(d.opened[0].find("/Host/Privacy.html"), std::string::npos);
        } else {
            EXPECT_EQ(d.opened[0], c.url);
        }
        // The request is traced once under its method name, however many holds the gate took.
        EXPECT_EQ(d.app.TraceWith({"\"ev\":\"host\"", std::string("\"method\":\"") + c.method + "\""}).size(),
                  1u);
    }
}

TEST(DesktopHost, GateAsksTwoSumsAndCountsOnlyAFreshPressForTheSecond) {
    for (bool zh : {false, true}) {
        SCOPED_TRACE(zh ? "Chinese" : "English");
        Desktop d;
        LanguageLocalization::IsChinese = zh;  // the language the questions are asked in
        Host::Current().Call("RateMe");
        // The label is kept across both sums: the gate rewrites the text of the same object.
        const Text* question = d.app.FindAny("Question")->GetComponent<Text>();
        EXPECT_EQ(question->text(), d.gate()->question());
        EXPECT_NE(question->text().find(zh ? "第1题（共2题）" : "Question 1 of 2"), std::string::npos)
            << question->text();
        // A copy, because the label's text changes when the second sum appears.
        const std::string first = question->text();
        // Right, and the finger stays down: the second sum is shown but the same press does not answer it.
        Vec2 p = d.ScreenOf("Answer" + std::to_string(d.AnswerButton(true)));
        d.app.DownScreen(p);
        d.app.Seconds(2.1);
        // The step counts from 0, so 1 goes with "Question 2 of 2".
        EXPECT_EQ(d.gate()->step(), 1);
        EXPECT_NE(question->text().find(zh ? "第2题（共2题）" : "Question 2 of 2"), std::string::npos)
            << question->text();
        EXPECT_NE(question->text(), first);
        // Longer than a full hold, so a press carried over from the first sum would have answered
        // the second by now.
        d.app.Seconds(2.5);
        d.app.UpScreen(p);
        d.app.Frames(2);
        EXPECT_TRUE(d.gate()->IsOpen());
        EXPECT_EQ(d.gate()->step(), 1);
        // A wrong second answer closes the gate and opens nothing; the next opening starts again.
        d.Hold("Answer" + std::to_string(d.AnswerButton(false)), 2.1);
        EXPECT_FALSE(d.gate()->IsOpen());
        Host::Current().Call("RateMe");
        EXPECT_EQ(d.gate()->step(), 0);
        // Both sums are needed again, as the right answer given before the failed attempt does not
        // carry over.
        for (int i = 0; i < ParentalGate::kQuestions; ++i)
            d.Hold("Answer" + std::to_string(d.AnswerButton(true)), 2.1);
        EXPECT_FALSE(d.gate()->IsOpen());
        // One address for the whole run: the failed attempt added none.
        EXPECT_EQ(d.opened.size(), 1u);
    }
}

TEST(DesktopHost, GateHeldAtRandomPassesFarLessThanOneTimeInFive) {
    Desktop d;
    // A fixed seed makes the button picks the same from run to run.
    std::mt19937 child(11);
    const int tries = 90;
    int passed = 0;
    for (int t = 0; t < tries; ++t) {
        // Seeded before the gate opens, so the try's sums are drawn from its own seed and can be
        // repeated.
        d.gate()->Seed(static_cast<uint64_t>(1000 + t));
        const size_t before = d.opened.size();
        Host::Current().Call("RateMe");
        // A wrong hold closes the gate and ends the loop early; a pass takes kQuestions right
        // holds in a row, a chance of 1/3 × 1/3.
        for (int holds = 0; d.gate()->IsOpen() && holds < ParentalGate::kQuestions; ++holds)
            d.Hold("Answer" + std::to_string(child() % 3), 2.1);
        EXPECT_FALSE(d.gate()->IsOpen());
        passed += d.opened.size() > before;
    }
    // One in nine expected (10 of 90); one in three (30) was the single-sum gate.
    EXPECT_GT(passed, 0);
    // With 90 tries this allows at most 14 passes: 14 × 6 = 84 is below 90, while 15 × 6 = 90 is
    // not.
    EXPECT_LT(passed * 6, tries) << passed << " of " << tries;
}

// The sums come from the run's seed: runs without one ask different first sums, the same seed the same.
TEST(DesktopHost, GateSumsFollowTheRunsSeed) {
    // Plays one whole run and returns the first question. Desktop is not used because the app has
    // to be built from the given config.
    auto firstSum = [](TestApp::Config cfg) {
        TestApp app(cfg);
        auto h = std::make_unique<DesktopHost>(HostSettings{});
        DesktopHost* host = h.get();
        host->SetUrlOpener([](const std::string&) { return true; });
        Host::Install(std::move(h));
        app.Start("HostTestScene");
        app.Frames(1);
        Host::Current().Call("RateMe");
        // Copied out before the host that owns the gate is replaced.
        const std::string q = host->Overlay()->gate->question();
        Host::Install(std::make_unique<RecordingHost>());
        return q;
    };
    TestApp::Config drawn;
    drawn.drawSeed = true;
    std::set<std::string> sums;
    for (int i = 0; i < 3; ++i) sums.insert(firstSum(drawn));
    // One differing question among the three is enough, so two runs that draw the same sum by
    // chance do not fail the test.
    EXPECT_GT(sums.size(), 1u) << "three runs without a seed asked the same first sum";
    TestApp::Config given;
    given.seed = 77;
    EXPECT_EQ(firstSum(given), firstSum(given));
}

TEST(DesktopHost, GateRefusesAWrongAnswerAndRandomTaps) {
    Desktop d;
    Host::Current().Call("RateMe");
    d.Hold("Answer" + std::to_string(d.AnswerButton(false)), 2.1);
    EXPECT_FALSE(d.gate()->IsOpen());
    EXPECT_TRUE(d.opened.empty());

    // A child tapping anywhere, quickly, many times; the gate is asked again whenever it closes.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
    // Presses last 1 to 20 frames. At 60 frames a second that is a third of a second at most, less
    // than the half-second hold that already fails to answer a sum.
    std::uniform_int_distribution<int> frames(1, 20);
    int reopened = 0;
    for (int i = 0; i < 300; ++i) {
        if (!d.gate()->IsOpen()) {
            Host::Current().Call("RateMe");
            ++reopened;
        }
        // Braces fix the order of evaluation, x before y, so the seeded generator yields the same
        // points each time.
        Vec2 p{x(rng), y(rng)};
        d.app.DownScreen(p);
        d.app.Frames(frames(rng));
        d.app.UpScreen(p);
        d.app.Frames(1);
    }
    EXPECT_TRUE(d.opened.empty());
    EXPECT_GT(reopened, 0);  // the taps did reach the gate's buttons
}

TEST(DesktopHost, PackageThatIsNotAPackageNameOpensNothing) {
    Desktop d;
    Host::Current().Call("RateUs", std::string("com.example.x\" & rm -rf ~"));
    // The name is refused before the gate is shown, so nobody is asked to solve sums for an
    // address that cannot be built.
    EXPECT_FALSE(d.gate()->IsOpen());
    bool warned = false;
    for (const auto& l : d.app.Logs())
        warned |= l.level == LogLevel::Warning && l.text.find("not a package name") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(DesktopHost, AdvertCardFromTheCatalogue) {
    Desktop d;
    HostAdvertPanel* ad = d.overlay()->advert.get();
    EXPECT_FALSE(ad->IsShowing());  // never at launch
    Host::Current().Call("LoadMyNativeAd");
    Host::Current().Call("ShowMyNativeAd");
    d.app.Seconds(HostAdvertPanel::kSettleSeconds + 0.05);  // the screen settles first
    ASSERT_TRUE(ad->IsShowing());
    // Shown() is a pointer, checked here because the lines below read through it.
    ASSERT_TRUE(ad->Shown());
    EXPECT_EQ(ad->Shown()->packname.rfind("com.example.", 0), 0u);
    EXPECT_EQ(d.app.FindAny("Title")->GetComponent<Text>()->text(), ad->Shown()->name);
    // The card leaves the game running at normal speed.
    EXPECT_EQ(Time::timeScale(), 1);
    // Together with the 0.05 s above this is 4.85 s past the settling time; the next step makes it
    // 5.15 s, so the two checks sit on either side of the 5 s limit.
    d.app.Seconds(4.8);
    EXPECT_TRUE(ad->IsShowing());
    d.app.Seconds(0.3);
    EXPECT_FALSE(ad->IsShowing());  // closes itself after 5 s

    std::string first = ad->Shown()->name;
    Host::Current().Call("ShowMyNativeAd");  // the next app of the catalogue
    // The next app is chosen at the call itself, before the card has settled and appeared.
    EXPECT_NE(ad->Shown()->name, first);
    d.app.Seconds(HostAdvertPanel::kSettleSeconds + 0.05);
    ASSERT_TRUE(d.app.Click("Close"));
    EXPECT_FALSE(ad->IsShowing());  // the close button works at once
    Host::Current().Call("ShowMyNativeAd");
    Host::Current().Call("HideAllAds");
    EXPECT_FALSE(ad->IsShowing());
}

TEST(DesktopHost, RewardedVideoAnswersThePanel) {
    struct Case {
        const char* what;
        bool failToLoad, closeEarly;
        // The messages expected in the trace, in order; an additional or repeated one of these
        // three fails the case.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"watched to the end", false, false, {"MVContinuePFPenguin", "WVContinueBasketball"}},
        {"closed early", false, true, {"WVExitBasketball"}},
        {"no video loads", true, false, {"WVExitBasketball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostSettings s;
        // Set before Desktop is built, as the host takes its settings at construction.
        s.videosFailToLoad = c.failToLoad;
        Desktop d(s);
        WatchVideoContinue::Instance()->SetContinueUI(0, true);
        d.app.Seconds(1.2);
        // Raised by hand before the click, so finding it false later shows that the video's end or
        // closing cleared it.
        WatchVideoContinue::IsWatchVideo = true;
        ASSERT_TRUE(d.app.Click("continuebtn"));
        HostVideoPanel* video = d.overlay()->video.get();
        if (c.failToLoad) {
            EXPECT_FALSE(video->IsPlaying());
            d.app.Frames(1);
            ASSERT_TRUE(d.app.FindAny("showloadfailUI")->activeInHierarchy());
            ASSERT_TRUE(d.app.Click("showloadfailbtn"));
        } else if (c.closeEarly) {
            d.app.Seconds(1);
            ASSERT_TRUE(video->IsPlaying());
            ASSERT_TRUE(d.app.Click("Close"));
            EXPECT_FALSE(WatchVideoContinue::IsWatchVideo);
        } else {
            // The two steps bracket the video's length: still playing at 4.9 s, over by 5.1 s.
            d.app.Seconds(4.9);
            EXPECT_TRUE(video->IsPlaying());
            d.app.Seconds(0.2);
            EXPECT_FALSE(video->IsPlaying());
            EXPECT_FALSE(WatchVideoContinue::IsWatchVideo);
            d.app.Seconds(3.1);  // the countdown
        }
        std::vector<std::string> messages;
        // Trace lines come in the order they were written. The quotes around the name make the
        // match exact, so a line counts for one of the three names at most, and other messages are
        // passed over.
        for (const auto& line : d.app.TraceWith({"\"ev\":\"msg\""}))
            for (const char* m : {"MVContinuePFPenguin", "WVContinueBasketball", "WVExitBasketball"})
                if (line.find(std::string("\"name\":\"") + m + "\"") != std::string::npos)
                    messages.push_back(m);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(DesktopHost, ToastAndExit) {
    Desktop d;
    Host::Current().Call("ShowAlert", std::string("再玩一次吧"));
    HostToast* toast = d.overlay()->toast.get();
    ASSERT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->label->text(), "再玩一次吧");
    // Still up at 1.9 s and gone by 2.1 s, so a toast lasts about two seconds.
    d.app.Seconds(1.9);
    EXPECT_TRUE(toast->IsShowing());
    d.app.Seconds(0.2);
    EXPECT_FALSE(toast->IsShowing());

    Host::Current().Call("ExitGame");
    // Step() returning false is how the runner says the run is over; the exit request takes effect
    // there.
    EXPECT_FALSE(d.app.runner().Step());
}

}  // namespace
}  // namespace lh
