// Advert scheduling and the remote advert file, against a local HTTP server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AppConfig.h"
#include "shell/ads/MiniGameShow.h"
#include "shell/ads/UI_ShowAd.h"
#include "tests/support/TestApp.h"

#ifdef LH_HAVE_HTTPLIB
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lh {
namespace {

using namespace std::chrono_literals;
using test::TestApp;

// Tests when adverts may appear and how the remote file switches them and the more-games entry.
// The fixture replaces the device clock with fakeNow, loads the app settings, starts the scene and
// runs frames until the service's start-up has ended. A passed or unreadable date ends that
// start-up without a request; a future date sends it to a local server whose answer each test
// sets. Requests run in real time while advert spacing follows fakeNow, so tests move the latter
// by hand.
UI_ShowAd::TimePoint fakeNow;

// The scene: an inactive more-games entry that the advert service may show or hide. The service is the
// run's own, made by the start-up before the first scene (as for any first scene but the entrance).
SceneRegistrar adsScene("AdsTestScene", [] {
    BuildScope scope;
    GameObject* entry = GameObject::Create("MiniGameEntry");
    // Starts hidden, so finding it active later proves that the service showed it.
    entry->SetActive(false);
    UI_ShowAd::Instance()->miniGame = entry;
});

// Throws std::bad_cast if the installed host is not the recording one.
RecordingHost& Recorder() {
    return dynamic_cast<RecordingHost&>(Host::Current());
}

// Holds the fake clock and the settings steady for each test and clears both afterwards, since
// they are global and would reach the next test.
class ShowAd : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = UI_ShowAd::Clock::from_time_t(1893456000);  // 2030-01-01T00:00:00Z
        // Reads fakeNow at each call, so a test moves the service's clock by changing the
        // variable.
        UI_ShowAd::SetDeviceClock([] { return fakeNow; });
    }
    void TearDown() override {
        UI_ShowAd::SetDeviceClock(nullptr);
        AppConfig::Clear();
    }
    // Starts the scene with these app settings and runs frames until the start-up routine has ended
    // (requests run in real time, so the limit is real time too).
    // `place` adds to the scene before its first frame.
    UI_ShowAd* StartWith(TestApp& app, const std::string& url, const std::string& date, double timeout = 2,
                         const std::function<void()>& place = {}) {
        // Has to be loaded before Start, because the start-up routine reads these settings. The
        // url and date are pasted in unescaped, so they must not hold quotes or backslashes.
        AppConfig::LoadText(R"({"delayURL":")" + url + R"(","strDateTime":")" + date +
                            R"(","appName":"LittleHelpers","platformName":"desktop","delayTimeout":)" +
                            std::to_string(timeout) + "}");
        app.Start("AdsTestScene");
        // Objects placed here exist before the first frame, so their own start runs while a
        // request is still unanswered.
        if (place) place();
        UI_ShowAd* ad = UI_ShowAd::Instance();
        // Measured on the steady clock, as fakeNow stands still during the wait. The limit turns a
        // start-up that never ends into a failed check instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!ad->StartUpFinished() && std::chrono::steady_clock::now() < deadline) {
            // The poll comes before the frame, so an answer that has arrived can be used in that
            // same frame. The short sleep keeps the loop from spinning while the server works.
            Http::Poll();
            app.Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(ad->StartUpFinished());
        return ad;
    }
    static bool EntryActive(TestApp& app) { return app.FindAny("MiniGameEntry")->activeSelf(); }
};

TEST_F(ShowAd, PassedDateMeansNoRequestAndAdvertsOn) {
    TestApp app;
    // Nothing listens on port 9: a request would fail and switch adverts off.
    UI_ShowAd* ad = StartWith(app, "http://127.0.0.1:9/ads.xml", "2029-12-31T23:59:59Z");
    EXPECT_TRUE(app.HasLog("时间戳已经过期"));
    EXPECT_TRUE(ad->isShowInterstitial);
    EXPECT_TRUE(EntryActive(app));
    EXPECT_EQ(ad->delayURL, "http://127.0.0.1:9/ads.xml");  // config.json overrides the setting
}

TEST_F(ShowAd, DateThatDoesNotParseEndsBeforeAnyRequest) {
    TestApp app;
    UI_ShowAd* ad = StartWith(app, "http://127.0.0.1:9/ads.xml", "next tuesday");
    // Still on, which also shows that no request was made: a failed one would have turned it off.
    EXPECT_TRUE(ad->isShowInterstitial);
    EXPECT_FALSE(app.HasLog("时间戳已经过期"));
    EXPECT_FALSE(EntryActive(app));  // the entry keeps the scene's visibility
}

TEST_F(ShowAd, AdvertsAreSpacedByTheDeviceClock) {
    TestApp app;
    UI_ShowAd* ad = StartWith(app, "http://127.0.0.1:9/ads.xml", "2020-01-01");
    // Moves the clock on from the last call, ends a game and returns the total shown so far, not
    // the number added. The two frames give the service time to act.
    auto showsAfterGameEnd = [&](std::chrono::seconds later) {
        fakeNow += later;
        ad->LoadNShow(false);
        app.Frames(2);
        return Recorder().Count("ShowMyNativeAd");
    };
    EXPECT_EQ(showsAfterGameEnd(0s), 1);
    EXPECT_TRUE(app.HasLog("弹插屏"));
    EXPECT_EQ(showsAfterGameEnd(30s), 1);  // 30 s after the first
    EXPECT_EQ(showsAfterGameEnd(10s), 1);  // exactly 40 s: still too soon
    // Refused attempts do not restart the wait. Game ends fall at 0, 30, 40 and 45 s; if the one
    // at 40 s had reset the mark, just 5 s would have passed here and the advert would be held
    // back.
    EXPECT_EQ(showsAfterGameEnd(5s), 2);   // 45 s after the first
    // An advert is loaded at each of the four game ends, even at the two that show none.
    EXPECT_EQ(Recorder().Count("LoadMyNativeAd"), 4);
    EXPECT_EQ(app.CountLog("弹插屏"), 2);

    ad->isShowInterstitial = false;
    // A minute has passed, so spacing is no obstacle and the switch alone holds the advert back.
    EXPECT_EQ(showsAfterGameEnd(60s), 2);
    EXPECT_TRUE(app.HasLog("网络时间戳未到"));

    // Switched off in the scene: nothing gets through, whatever the remote switch says.
    ad->isShowInterstitial = true;
    ad->isShowNative = false;
    EXPECT_EQ(showsAfterGameEnd(60s), 2);
    ad->ShowNative();
    EXPECT_EQ(Recorder().Count("ShowMyNativeAd"), 2);
    // One line from the game end and one from the direct ShowNative call: both ways in check the
    // scene's setting.
    EXPECT_EQ(app.CountLog("已禁止广告"), 2);
    EXPECT_EQ(app.TraceWith({"\"ev\":\"host\"", "\"method\":\"ShowMyNativeAd\""}).size(), 2u);

    ad->HideNative();
    // Hiding still goes through to the host while native adverts are disabled.
    EXPECT_EQ(Recorder().Count("HideAllAds"), 1);
}

TEST_F(ShowAd, MoreGamesEntryOfALaterSceneFollowsTheSwitch) {
    TestApp app;
    UI_ShowAd* ad = StartWith(app, "http://127.0.0.1:9/ads.xml", "2020-01-01");
    for (bool on : {false, true}) {
        ad->isShowMiniGame = on;
        GameObject* entry = GameObject::Create("LaterEntry");
        // Begins in the opposite state, so the check below cannot pass unless MiniGameShow changed
        // it.
        entry->SetActive(!on);
        GameObject::Create("Shower")->AddComponent<MiniGameShow>()->miniGame = entry;
        app.Frames(1);
        EXPECT_EQ(entry->activeSelf(), on);
    }
}

#ifdef LH_HAVE_HTTPLIB

// A local server: /xml answers the body the test put in, /404 and /500 their codes, /slow takes its time.
class AdServer {
public:
    // Handlers run on the server's own threads, hence the atomic counters and the mutex around the
    // body. The port is bound before the listening thread starts, so Url is valid as soon as the
    // constructor returns, and the wait at the end makes sure the first request finds the server
    // running.
    AdServer() {
        server_.Get("/xml", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            std::lock_guard<std::mutex> lock(mutex_);
            res.set_content(body_, "text/xml");
        });
        server_.Get("/404", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.status = 404;
            res.set_content("<gone/>", "text/xml");
        });
        server_.Get("/500", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.status = 500;
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            // Up to 150 × 20 ms = 3 s, ten times the 0.3 s time-out used with it. Looking at
            // stopping_ between the short sleeps lets the destructor finish without sitting out
            // the rest.
            for (int i = 0; i < 150 && !stopping_; ++i) std::this_thread::sleep_for(20ms);
            res.set_content("<late/>", "text/xml");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters: the flag releases a handler still in /slow, stop() makes the listening
    // call return, and then the thread can be joined. Destroying a thread that was not joined
    // would end the program.
    ~AdServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Called from the test thread, so it takes the same lock as the /xml handler.
    void SetBody(std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = std::move(body);
    }
    int Requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string body_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

// A port on which nothing listens.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays 0 from the zeroed struct, which asks the system to pick a free one;
    // getsockname then reads back which it was.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // The socket was bound but never listened on, and closing it gives the port back, so a
    // connection there is refused.
    close(fd);
    return ntohs(a.sin_port);
}

// A year after fakeNow, so the start-up has to ask the server.
const char* kFuture = "2031-01-01T00:00:00Z";

// The name is ready-made markup from Named, not plain text; passing an empty string gives an app
// element with no name element.
std::string App(const std::string& name, const std::string& platforms, const std::string& minigames = "") {
    return "<app>" + name + "<platforms>" + platforms + "</platforms><minigames>" + minigames +
           "</minigames></app>";
}
std::string Named(const std::string& n) {
    return "<name>" + n + "</name>";
}
// The channel matches the platformName that StartWith sets. The value goes in untouched, so the
// space in "hide " reaches the parser.
std::string Switch(const std::string& value) {
    return "<platform name=\"desktop\">" + value + "</platform>";
}

// The expected state once start-up has ended. entryShown is separate from miniGame because reading
// can stop before the entry is updated: the switch then still says on while the entry stays
// hidden.
struct XmlCase {
    const char* what;
    std::string body;
    bool interstitial, miniGame, entryShown, resultLogged;
};

TEST_F(ShowAd, RemoteFileSwitches) {
    // Just the word "hide", in any case but with nothing added, switches off. The cases also pin
    // the order of work: advert switches, the result line, more-games switches, then the entry. An
    // app without a name therefore stops the run after the earlier advert "hide" has taken effect
    // but before the more-games "hide" is read, which leaves false, true, false, false.
    const XmlCase cases[] = {
        {"hide in any case, app name in any case", App(Named("littlehelpers"), Switch("HiDe")), false, true,
         true, true},
        {"hide with a space", App(Named("LittleHelpers"), Switch("hide ")), true, true, true, true},
        {"another word", App(Named("LittleHelpers"), Switch("show")), true, true, true, true},
        {"empty element", App(Named("LittleHelpers"), "<platform name=\"desktop\"/>"), true, true, true,
         true},
        {"the later of a repeated channel wins (on)",
         App(Named("LittleHelpers"), Switch("hide") + Switch("show")), true, true, true, true},
        {"the later of a repeated channel wins (off)",
         App(Named("LittleHelpers"), Switch("show") + Switch("HIDE")), false, true, true, true},
        {"other channels and apps have no say",
         "<all>" + App(Named("LittleHelpers"), "<platform name=\"huawei\">hide</platform>") +
             App(Named("Other"), Switch("hide") + "<platform>hide</platform>") + "</all>",
         true, true, true, true},
        {"platforms at any depth, more-games switch",
         "<a><b>" + App(Named("LittleHelpers"), Switch("show"), Switch("hide")) + "</b></a>", true, false,
         false, true},
        {"an app element without a name ends the reading",
         "<all>" + App(Named("LittleHelpers"), Switch("hide"), Switch("hide")) + App("", Switch("show")) +
             "</all>",
         false, true, false, false},
        {"a switch of this app without a channel ends the reading",
         App(Named("LittleHelpers"), Switch("hide") + "<platform>show</platform>"), false, true, false,
         false},
        {"a channel-less switch in the more-games group ends there",
         App(Named("LittleHelpers"), Switch("hide"), "<platform>hide</platform>"), false, true, false, true},
        {"malformed", "<all><app><name>LittleHelpers</name><platforms>", true, true, false, false},
    };
    AdServer server;
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetBody(c.body);
        // A new run for each body, so switches turned off by one case are back at their defaults
        // for the next.
        TestApp app;
        UI_ShowAd* ad = StartWith(app, server.Url("/xml"), kFuture);
        EXPECT_EQ(ad->isShowInterstitial, c.interstitial);
        EXPECT_EQ(ad->isShowMiniGame, c.miniGame);
        EXPECT_EQ(EntryActive(app), c.entryShown);
        // The body is logged as received, even when it cannot be parsed.
        EXPECT_TRUE(app.HasLog(c.body));
        EXPECT_EQ(
            app.HasLog(std::string("逻辑判断结果+isShowInterstitial:") + (c.interstitial ? "True" : "False")),
            c.resultLogged);
    }
    // Exactly one request for each case: a broken or odd file is not fetched again.
    EXPECT_EQ(server.Requests(), static_cast<int>(std::size(cases)));
}

TEST_F(ShowAd, SwitchLinesAreLogged) {
    AdServer server;
    server.SetBody(App(Named("LittleHelpers"), Switch("Hide"), Switch("show")));
    TestApp app;
    StartWith(app, server.Url("/xml"), kFuture);
    // The value is logged as written in the file, while the result line below shows it was
    // understood as "hide".
    EXPECT_TRUE(app.HasLog("广告读取到平台:desktop  showORhide 显示:Hide"));
    EXPECT_TRUE(app.HasLog("逻辑判断结果+isShowInterstitial:False"));
    EXPECT_TRUE(app.HasLog("minigames读取到平台:desktop  showORhide 显示:show"));
}

// An entry whose MiniGameShow starts while the remote file is still on its way follows the switch once
// the start-up has read it (here the more-games switch says hide).
TEST_F(ShowAd, MoreGamesEntryStartedBeforeTheAnswerFollowsIt) {
    AdServer server;
    server.SetBody(App(Named("LittleHelpers"), Switch("show"), Switch("hide")));
    TestApp app;
    GameObject* entry = nullptr;
    // The entry is created active and its MiniGameShow starts on the first frame, so the inactive
    // state checked at the end can come only from the switch read later.
    UI_ShowAd* ad = StartWith(app, server.Url("/xml"), kFuture, 2, [&] {
        entry = GameObject::Create("LaterEntry");
        GameObject::Create("Shower")->AddComponent<MiniGameShow>()->miniGame = entry;
    });
    EXPECT_FALSE(ad->isShowMiniGame);
    EXPECT_FALSE(entry->activeSelf());
    EXPECT_FALSE(EntryActive(app));
}

TEST_F(ShowAd, FailedOrEmptyFetchSwitchesAdvertsOff) {
    AdServer server;
    server.SetBody("");
    const std::pair<const char*, std::string> cases[] = {
        {"404", server.Url("/404")},
        {"500", server.Url("/500")},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ads.xml"},
        {"time-out", server.Url("/slow")},
        {"empty body", server.Url("/xml")},
    };
    for (const auto& [what, url] : cases) {
        SCOPED_TRACE(what);
        TestApp app;
        auto begun = std::chrono::steady_clock::now();
        // The short time-out concerns the /slow case: its answer would take 3 s, so finishing
        // within 2 s shows that the time-out ended the wait.
        UI_ShowAd* ad = StartWith(app, url, kFuture, 0.3);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
        EXPECT_FALSE(ad->isShowInterstitial);
        // A failed fetch turns off adverts alone; the more-games entry is still switched on and
        // shown.
        EXPECT_TRUE(ad->isShowMiniGame);
        EXPECT_TRUE(EntryActive(app));
        bool empty = std::string(what) == "empty body";
        int errorLines = 0;
        // Counts error lines that go on after the fixed prefix, so a failure logged without its
        // reason is not accepted.
        for (const auto& l : app.Logs())
            if (l.text.rfind("获取XML错误+isShowInterstitial = false+详情：", 0) == 0 &&
                l.text.size() > std::string("获取XML错误+isShowInterstitial = false+详情：").size())
                ++errorLines;
        // An empty body is a successful fetch with nothing in it, so it has its own log line and
        // no error line, yet adverts go off all the same.
        EXPECT_EQ(errorLines, empty ? 0 : 1);
        EXPECT_EQ(app.HasLog("获取到的xml为空：isShowInterstitial：False"), empty);
        // No advert has been shown in this run, so spacing cannot be what stops this one.
        ad->LoadNShow(false);
        app.Frames(2);
        EXPECT_EQ(Recorder().Count("ShowMyNativeAd"), 0);
    }
}

#endif  // LH_HAVE_HTTPLIB

}  // namespace
}  // namespace lh
