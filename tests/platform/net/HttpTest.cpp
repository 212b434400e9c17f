#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/automation/Options.h"
#include "platform/base/Time.h"
#include "tests/support/TestApp.h"

#ifdef LH_HAVE_HTTPLIB
#include <httplib.h>

#include "tests/platform/net/TestTls.h"
#endif

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Polls like the frame loop does (once a "frame") until the request ends; returns the longest poll.
double Drive(HttpRequest& r, double limitSeconds) {
    double longest = 0;
    auto t0 = Clock::now();
    while (!r.Done() && Since(t0) < limitSeconds) {
        auto p0 = Clock::now();
        Http::Poll();
        longest = std::max(longest, Since(p0));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return longest;
}

// A port where nothing listens: bound once, then closed.
int RefusedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

TEST(Http, RefusedAndForbiddenAddressesFailWithAReason) {
    auto r = Http::Get("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x", 2);
    auto t0 = Clock::now();
    Drive(*r, 3);
    ASSERT_TRUE(r->Done());
    EXPECT_FALSE(r->Ok());
    EXPECT_EQ(r->Status(), 0);
    EXPECT_FALSE(r->Error().empty());
    // The same fault reads the same on every run: no milliseconds measured on the way.
    EXPECT_EQ(r->Error().find(" ms"), std::string::npos) << r->Error();
    EXPECT_LT(Since(t0), 1.5);

    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
        auto f = Http::Get(url);
        EXPECT_TRUE(f->Done()) << url;
        EXPECT_FALSE(f->Ok()) << url;
        EXPECT_NE(f->Error().find("only http and https"), std::string::npos) << f->Error();
    }
    EXPECT_EQ(Http::InFlight(), 0);
}

#ifdef LH_HAVE_HTTPLIB

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        srv_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        srv_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        srv_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10 << 20, 'b'), "application/octet-stream");
        });
        // The same without a length up front: the cap must stop the stream itself.
        srv_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= (10u << 20)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string block(64 * 1024, 's');
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        srv_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        srv_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late but here", "text/plain");
        });
        srv_.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/ok");
        });
        port_ = srv_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        Http::Shutdown();
        stopping_ = true;
        srv_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server srv_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

TEST_F(HttpServerTest, OutcomesEndWithinTimeoutAndCapWithoutStallingPolls) {
    struct Case {
        const char* path;
        double timeout;
        size_t cap;
        bool ok;
        long status;
        const char* error;  // a fragment of the error ("" for none)
        const char* body;   // expected body when not null
    };
    const Case cases[] = {
        {"/ok", 5, Http::kDefaultMaxBytes, true, 200, "", "hello"},
        {"/ok", 5, 5, true, 200, "", "hello"},  // exactly at the cap
        {"/ok", 5, 4, false, 200, "larger than the limit of 4 bytes", nullptr},
        {"/fail", 5, Http::kDefaultMaxBytes, false, 500, "HTTP 500", "broken"},
        {"/missing", 5, Http::kDefaultMaxBytes, false, 404, "HTTP 404", nullptr},
        {"/big", 5, Http::kDefaultMaxBytes, false, 200, "larger than the limit of 262144 bytes", nullptr},
        {"/stream", 5, Http::kDefaultMaxBytes, false, 200, "larger than the limit of 262144 bytes", nullptr},
        {"/hang", 0.4, Http::kDefaultMaxBytes, false, 0, "timed out", ""},
        {"/moved", 5, Http::kDefaultMaxBytes, false, 302, "redirects are not followed", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" cap ") + std::to_string(c.cap));
        auto t0 = Clock::now();
        auto r = Http::Get(Url(c.path), c.timeout, c.cap);
        EXPECT_FALSE(r->Done());
        double longestPoll = Drive(*r, c.timeout + 2);
        double took = Since(t0);
        ASSERT_TRUE(r->Done());
        EXPECT_EQ(r->Ok(), c.ok) << r->Error();
        EXPECT_EQ(r->Status(), c.status);
        if (*c.error) {
            EXPECT_NE(r->Error().find(c.error), std::string::npos) << r->Error();
        } else {
            EXPECT_EQ(r->Error(), "");
        }
        if (c.body) {
            EXPECT_EQ(r->Body(), c.body);
        }
        EXPECT_LE(r->Body().size(), c.cap);
        EXPECT_LT(took, c.timeout + 1.0);
        EXPECT_LT(longestPoll, 0.05) << "a poll blocked the frame";
    }
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpServerTest, CancelAndShutdownEndRequestsInFlight) {
    auto a = Http::Get(Url("/hang"), 5);
    auto b = Http::Get(Url("/hang"), 5);
    auto done = Http::Get(Url("/ok"), 5);
    Drive(*done, 3);
    EXPECT_TRUE(done->Ok());
    EXPECT_EQ(Http::InFlight(), 2);
    a->Cancel();
    EXPECT_TRUE(a->Done());
    EXPECT_EQ(a->Error(), "cancelled");
    Http::Shutdown();
    EXPECT_TRUE(b->Done());
    EXPECT_FALSE(b->Ok());
    EXPECT_EQ(Http::InFlight(), 0);
    // The service comes back on the next request.
    auto again = Http::Get(Url("/ok"), 5);
    Drive(*again, 3);
    EXPECT_EQ(again->Body(), "hello");
}

// A headless frame waits for the request in flight, so the answer is always picked up in the frame after
// the request, however long it takes; at the wait's cap the request fails as timed out.
TEST_F(HttpServerTest, HeadlessFramesWaitForTheNetworkUpToTheCap) {
    test::TestApp app(test::TestApp::Config::PlatformOnly());
    app.Start("PlatformSample");
    // The cap leaves the 300 ms answer room even on a loaded machine under the sanitizers.
    app.runner().SetNetWait(1.5);
    struct Case {
        const char* path;
        bool ok;
        const char* error;
        double minWall, maxWall;
    };
    const Case cases[] = {
        {"/late", true, "", 0.25, 1.5},
        {"/hang", false, "timed out: no answer within the headless wait of 1.5 s", 1.5, 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Http::Get(Url(c.path), 60);
        auto t0 = Clock::now();
        app.Frames(1);
        double took = Since(t0);
        ASSERT_TRUE(r->Done());
        EXPECT_EQ(r->Ok(), c.ok) << r->Error();
        EXPECT_EQ(r->Error(), c.error);
        EXPECT_GE(took, c.minWall);
        EXPECT_LT(took, c.maxWall);
        EXPECT_EQ(Http::InFlight(), 0);
    }
    // Nothing in flight: frames do not wait.
    auto t0 = Clock::now();
    app.Frames(60);
    EXPECT_LT(Since(t0), 0.5);
}

// The wait measures each request's cap from when it was handed over, and its answers (a time-out at the
// cap included) change the requests only at the next poll.
TEST_F(HttpServerTest, AwaitEndsEachRequestAtItsOwnCap) {
    auto hang = Http::Get(Url("/hang"), 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto late = Http::Get(Url("/late"), 60);
    auto t0 = Clock::now();
    Http::AwaitInFlight(1.0);  // /hang reaches its cap first (0.8 s from here), /late answers within its own
    double took = Since(t0);
    EXPECT_FALSE(hang->Done());  // answers are applied by the next poll only
    Http::Poll();
    ASSERT_TRUE(hang->Done() && late->Done());
    EXPECT_NE(hang->Error().find("timed out"), std::string::npos);
    EXPECT_TRUE(late->Ok()) << late->Error();
    EXPECT_EQ(late->Body(), "late but here");
    EXPECT_GE(took, 0.7);
    EXPECT_LT(took, 2.5);
}

// HTTPS with a certificate of an authority the system does not know: refused unless that authority is
// trusted through the test-only setting; the handshake never stalls a poll.
TEST(Https, VerifiesTheServerAndNeverStallsAPoll) {
    testtls::Certificates certs;
    ASSERT_TRUE(certs.ok()) << "the openssl program is needed";
    testtls::Server server(certs);
    server.http().Get("/ads.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<apps/>", "text/xml");
    });
    ASSERT_TRUE(server.Start());

    auto untrusted = Http::Get(server.Url("/ads.xml"), 5);
    Drive(*untrusted, 6);
    ASSERT_TRUE(untrusted->Done());
    EXPECT_FALSE(untrusted->Ok());
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();

    Http::Shutdown();  // no session to resume: the next request makes a full handshake
    Http::SetExtraCaFile(certs.caFile);
    auto trusted = Http::Get(server.Url("/ads.xml"), 5);
    double longestPoll = Drive(*trusted, 6);
    Http::SetExtraCaFile("");
    ASSERT_TRUE(trusted->Done());
    EXPECT_TRUE(trusted->Ok()) << trusted->Error();
    EXPECT_EQ(trusted->Body(), "<apps/>");
    EXPECT_LT(longestPoll, 0.005) << "a handshake ran inside a poll";

    // A name that the certificate does not carry is refused even with the authority trusted.
    Http::Shutdown();
    Http::SetExtraCaFile(certs.caFile);
    std::string byName = server.Url("/ads.xml");
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    auto wrongName = Http::Get(byName, 5);
    Drive(*wrongName, 6);
    Http::SetExtraCaFile("");
    Http::Shutdown();
    EXPECT_FALSE(wrongName->Ok());
    EXPECT_NE(wrongName->Error().find("certificate"), std::string::npos) << wrongName->Error();
}

#endif

TEST(NetWaitOption, TakesSecondsFromZeroAndRefusesTheRest) {
    Options o;
    std::string error;
    EXPECT_EQ(o.netWait, 10);
    EXPECT_NE(UsageText().find("--net-wait"), std::string::npos);
    const std::pair<const char*, double> good[] = {{"0.5", 0.5}, {"0", 0}, {"30", 30}};
    for (const auto& [text, value] : good) {
        EXPECT_EQ(ParseOptions({"--headless", "--net-wait", text}, o, error), 0) << text;
        EXPECT_EQ(o.netWait, value);
    }
    for (const char* bad : {"-1", "soon", "nan", "inf", "1e9", ""}) {
        EXPECT_EQ(ParseOptions({"--net-wait", bad}, o, error), 2) << bad;
        EXPECT_NE(error.find("--net-wait"), std::string::npos);
    }
    EXPECT_EQ(ParseOptions({"--net-wait"}, o, error), 2);
}

// The device clock of a headless run is the wall clock at its start plus its game time.
TEST(DeviceClock, HeadlessFollowsGameTimeWindowFollowsTheWall) {
    auto before = Time::DeviceClock::now();
    {
        test::TestApp app(test::TestApp::Config::PlatformOnly());
        app.Start("PlatformSample");
        auto start = Time::DeviceNow();
        EXPECT_GE(start, before - std::chrono::seconds(1));
        app.Seconds(90);
        double advanced = std::chrono::duration<double>(Time::DeviceNow() - start).count();
        EXPECT_NEAR(advanced, Time::unscaledTime(), 1e-3);
        EXPECT_NEAR(advanced, 90, 0.05);
    }
    // Outside a headless run: the system clock.
    auto wall = Time::DeviceClock::now();
    EXPECT_LT(std::chrono::abs(Time::DeviceNow() - wall), std::chrono::seconds(1));
}

}  // namespace
}  // namespace lh
