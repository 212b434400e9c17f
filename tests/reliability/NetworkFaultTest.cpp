// The remote advert file against a local server that misbehaves in every way a network can: the
// advert and more-games switches follow the rules of the advert service in each case, two headless
// runs give the same trace, and the game thread's part of a request (handing it over and picking up
// the answer, as the window does once a frame) never takes long while the request is in flight.
#include <gtest/gtest.h>

#ifdef LH_HAVE_HTTPLIB
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Http.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AppConfig.h"
#include "shell/ads/UI_ShowAd.h"
#include "tests/reliability/FaultyServer.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The more-games entry starts hidden, so a run that never reaches the end of the start-up leaves it so.
SceneRegistrar faultScene("NetFaultScene", [] {
    BuildScope scope;
    GameObject* entry = GameObject::Create("MiniGameEntry");
    entry->SetActive(false);
    UI_ShowAd::Instance()->miniGame = entry;
});

struct Outcome {
    bool interstitial = true, miniGame = true, entryShown = false, finished = false;
    std::vector<std::string> trace;
};

// One headless run: the service reads the remote file at `url` with a request cap of 2 s.
Outcome RunOnce(const std::string& url, const std::string& date) {
    TestApp app;
    AppConfig::LoadText(R"({"delayURL":")" + url + R"(","strDateTime":")" + date +
                        R"(","appName":"littlehelpers","platformName":"desktop","delayTimeout":2})");
    app.Start("NetFaultScene");
    app.Seconds(4);
    Outcome o;
    UI_ShowAd* ad = UI_ShowAd::Instance();
    o.interstitial = ad->isShowInterstitial;
    o.miniGame = ad->isShowMiniGame;
    o.finished = ad->StartUpFinished();
    o.entryShown = app.FindAny("MiniGameEntry")->activeSelf();
    o.trace = app.TraceLines();
    AppConfig::Clear();
    return o;
}

// The longest a frame's hand-over and pick-up take while the request runs (polled every 16 ms, as a
// window frame does), in milliseconds.
double WorstPollMs(const std::string& url) {
    auto req = Http::Get(url, 2, Http::kDefaultMaxBytes);
    double worst = 0;
    const auto end = Clock::now() + 3s;
    while (Clock::now() < end) {
        auto t0 = Clock::now();
        Http::Poll();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (req->Done()) break;
        std::this_thread::sleep_for(16ms);
    }
    return worst;
}

TEST(NetworkFaults, SwitchesFollowTheRulesInEveryFaultAndRunsRepeat) {
    FaultyServer server;
    const char* kFuture = "2031-01-01T00:00:00Z";
    struct Case {
        std::string what, url, date;
        bool interstitial, miniGame, entryShown;
    };
    // Failed fetches switch adverts off and leave the more-games entry on; a file that does not parse,
    // or a date that does not, ends the start-up with the switches as they were and the entry as the
    // scene made it; entities are never expanded, so they are no "hide".
    const Case cases[] = {
        {"control: the file says hide", server.Url("/good"), kFuture, false, false, false},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ads.xml", kFuture, false, true,
         true},
        {"hangs past the cap", server.Url("/hang"), kFuture, false, true, true},
        {"HTTP 500", server.Url("/500"), kFuture, false, true, true},
        {"10 MB body", server.Url("/big"), kFuture, false, true, true},
        {"malformed XML", server.Url("/malformed"), kFuture, true, true, false},
        {"external and internal entities", server.Url("/entities"), kFuture, true, true, true},
        {"one byte a second", server.Url("/drip"), kFuture, false, true, true},
        {"redirect (not followed)", server.Url("/redirect"), kFuture, false, true, true},
        {"strDateTime does not parse", server.Url("/good"), "next tuesday", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t0 = Clock::now();
        Outcome a = RunOnce(c.url, c.date);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        Outcome b = RunOnce(c.url, c.date);
        EXPECT_EQ(a.interstitial, c.interstitial);
        EXPECT_EQ(a.miniGame, c.miniGame);
        EXPECT_EQ(a.entryShown, c.entryShown);
        EXPECT_EQ(a.trace, b.trace) << "two runs differ";
        const double worst = c.date == kFuture ? WorstPollMs(c.url) : 0;
        EXPECT_LT(worst, 50);
        std::printf("%-32s adverts %-3s more-games %-3s entry %-5s  run %.2f s wall, worst poll %.3f ms\n",
                    c.what.c_str(), a.interstitial ? "on" : "off", a.miniGame ? "on" : "off",
                    a.entryShown ? "shown" : "kept", wall, worst);
    }
    EXPECT_EQ(server.Leaks(), 0) << "an entity was fetched";
}

}  // namespace
}  // namespace lh::test

#endif  // LH_HAVE_HTTPLIB
