#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef LH_HAVE_HTTPLIB
#include <httplib.h>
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

#endif

}  // namespace
}  // namespace lh
