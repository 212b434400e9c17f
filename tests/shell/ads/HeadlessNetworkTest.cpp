// The advert service in headless runs: the run's clock waits for the remote file, so the decision
// follows the file however long the answer takes (up to the wait's cap) and every run gives the same
// trace; the device clock that spaces adverts is the run's game time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AppConfig.h"
#include "shell/ads/UI_ShowAd.h"
#include "tests/support/TestApp.h"

#ifdef LH_HAVE_HTTPLIB
#include <httplib.h>
#endif

namespace lh {
namespace {

using namespace std::chrono_literals;
using test::TestApp;

SceneRegistrar netWaitScene("AdsNetWaitScene", [] {
    BuildScope scope;
    GameObject::Create("UI_ShowAd")->AddComponent<UI_ShowAd>();
});

int Shown() {
    return dynamic_cast<RecordingHost&>(Host::Current()).Count("ShowMyNativeAd");
}

class HeadlessAds : public ::testing::Test {
protected:
    void SetUp() override { UI_ShowAd::SetDeviceClock(nullptr); }
    void TearDown() override { AppConfig::Clear(); }
};

TEST_F(HeadlessAds, AdvertsThirtyGameSecondsApartAreThirtySecondsApartByTheDeviceClock) {
    TestApp app;
    AppConfig::LoadText(R"({"strDateTime":"2020-01-01"})");  // passed: no request, adverts on
    app.Start("AdsNetWaitScene");
    app.Frames(2);
    UI_ShowAd* ad = UI_ShowAd::Instance();
    auto gameEnd = [&](double laterSeconds) {
        app.Seconds(laterSeconds);
        ad->LoadNShow(false);
        app.Frames(2);
        return Shown();
    };
    auto wall0 = std::chrono::steady_clock::now();
    EXPECT_EQ(gameEnd(0), 1);
    auto first = ad->lastTimeInterval;
    EXPECT_EQ(gameEnd(30), 1);  // 30 s after the first, by the device clock too
    EXPECT_EQ(gameEnd(15), 2);  // 45 s after the first
    EXPECT_NEAR(std::chrono::duration<double>(ad->lastTimeInterval - first).count(), 45 + 4.0 / 60, 1e-3);
    EXPECT_LT(std::chrono::steady_clock::now() - wall0, 20s);  // far faster than the clock it shows
}

#ifdef LH_HAVE_HTTPLIB

// /late answers "hide" for this app after 300 ms; /never holds the request until the server stops.
class SlowAdServer {
public:
    SlowAdServer() {
        server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content(
                "<apps><app><name>LittleHelpers</name><platforms><platform name=\"desktop\">hide</platform>"
                "</platforms></app></apps>",
                "text/xml");
        });
        server_.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping_) std::this_thread::sleep_for(10ms);
            res.set_content("<late/>", "text/xml");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~SlowAdServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

struct RunResult {
    std::vector<std::string> trace;
    int shown = 0;
    bool interstitial = true;
    double wallSeconds = 0;
};

// One headless run: the advert service starts with the remote file at `url` (a future date, the request's
// own time-out far off), and a game ends 5 s later.
RunResult RunWithRemoteFile(const std::string& url, double netWait) {
    RunResult out;
    TestApp app;
    AppConfig::LoadText(R"({"delayURL":")" + url +
                        R"(","strDateTime":"2031-01-01T00:00:00Z","appName":"littlehelpers",)"
                        R"("platformName":"desktop","delayTimeout":1500})");
    app.runner().SetNetWait(netWait);
    auto t0 = std::chrono::steady_clock::now();
    app.Start("AdsNetWaitScene");
    app.Seconds(5);
    UI_ShowAd* ad = UI_ShowAd::Instance();
    EXPECT_TRUE(ad->StartUpFinished());
    ad->LoadNShow(false);
    app.Frames(2);
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.trace = app.TraceLines();
    out.shown = Shown();
    out.interstitial = ad->isShowInterstitial;
    return out;
}

TEST_F(HeadlessAds, TheDecisionFollowsASlowOrHungServerTheSameWayEveryRun) {
    SlowAdServer server;
    struct Case {
        const char* path;
        double netWait;
        std::string line;  // logged once the request has ended
        double minWall;
    };
    const Case cases[] = {
        {"/late", 10, "逻辑判断结果+isShowInterstitial:False", 0.3},
        {"/never", 0.5,
         "获取XML错误+isShowInterstitial = false+详情：timed out: no answer within the headless wait of 0.5 "
         "s",
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RunResult a = RunWithRemoteFile(server.Url(c.path), c.netWait);
        RunResult b = RunWithRemoteFile(server.Url(c.path), c.netWait);
        EXPECT_FALSE(a.interstitial);
        EXPECT_EQ(a.shown, 0);
        EXPECT_EQ(b.shown, 0);
        bool logged = false, notYet = false;
        for (const auto& line : a.trace) {
            logged = logged || line.find("\"text\":\"" + c.line + "\"") != std::string::npos;
            notYet = notYet || line.find("网络时间戳未到") != std::string::npos;
        }
        EXPECT_TRUE(logged) << c.line;
        EXPECT_TRUE(notYet);
        EXPECT_EQ(a.trace, b.trace);
        EXPECT_GE(a.wallSeconds, c.minWall);
        EXPECT_LT(a.wallSeconds, c.minWall + 5);
    }
}

#endif  // LH_HAVE_HTTPLIB

}  // namespace
}  // namespace lh
