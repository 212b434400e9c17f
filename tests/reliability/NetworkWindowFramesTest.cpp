// The remote advert file's faults seen from the window: the real program in a window on a virtual
// display plays the front door while its request to a misbehaving local server is in flight, and no
// frame in flight is over 50 ms unless the same moment is slow without any network too (the first
// frame, scene changes, pictures drawn for the first time), as runs of the same session beside it show.
// The short form runs the two faults that stay in flight longest; the long form prints the whole table
// for the program of this build (tools/netfault-frames.sh):
//   LH_NETFAULT_TABLE=1 build/release/test_reliability --gtest_filter='NetworkFaultsInTheWindow.*'
// (LH_WINDOW_PROGRAM names another program to measure, e.g. an installed one).
#include <gtest/gtest.h>

#ifdef LH_HAVE_HTTPLIB
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/FaultyServer.h"
#include "tests/reliability/WindowFrames.h"
#include "tests/support/VirtualDisplay.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

constexpr double kLimitMs = 50;

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

struct Fault {
    std::string what, url, date = "2031-01-01T00:00:00Z";
};

class NetworkFaultsInTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb";
        const char* program = std::getenv("LH_WINDOW_PROGRAM");
        program_ = program && *program ? program : LH_PROGRAM;
        display_ = std::make_unique<VirtualDisplay>(1920, 1080);
        if (display_->name().empty()) GTEST_SKIP() << "the virtual display did not start";
        std::string tmpl = (fs::temp_directory_path() / "lh-netframes-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // The front door in the window for `seconds`, with the remote file at `f.url` (none: no request,
    // the advert date has passed) and a request cap of `capS`.
    WindowRun Run(const Fault* f, double seconds, double capS) {
        const fs::path data = dir_ / ("run" + std::to_string(++runs_));
        fs::create_directories(data);
        WindowRunSetup setup;
        setup.program = program_;
        setup.display = display_->name();
        setup.dataDir = data.string();
        setup.script = std::string(LH_SOURCE_DIR) + "/scripts/front-door.script";
        setup.seconds = seconds;
        char cap[32];
        std::snprintf(cap, sizeof cap, "%g", capS);
        setup.config = f ? R"({"delayURL":")" + f->url + R"(","strDateTime":")" + f->date +
                               R"(","appName":"littlehelpers","platformName":"desktop","delayTimeout":)" +
                               cap + "}"
                         : R"({"strDateTime":"2020-01-01"})";
        WindowRun run = RunInWindow(setup);
        EXPECT_TRUE(run.ok) << run.error;
        return run;
    }
    // One line of the table: the whole run, the frames in flight, the frame that picked up the answer,
    // the worst frame in flight at a moment that is not slow without network, and the slowest frame the
    // runs without network had by chance (see ChanceSlowMs).
    void PrintRow(const std::string& what, const WindowRun& run, double chance) const {
        const FrameStats all = Stats(run.ms), flight = Stats(run.ms, run.inFlight);
        std::vector<bool> other = run.inFlight;
        for (size_t i = 0; i < other.size(); ++i)
            if (other[i] && SlowWithoutNetwork(run, i, baselines_, kLimitMs)) other[i] = false;
        const FrameStats rest = Stats(run.ms, other);
        char answer[32] = "-", worstRest[32] = "-";
        if (run.answerFrame >= 0 && static_cast<size_t>(run.answerFrame) < run.ms.size())
            std::snprintf(answer, sizeof answer, "%ld: %.1f", run.answerFrame,
                          run.ms[static_cast<size_t>(run.answerFrame)]);
        if (rest.frames) std::snprintf(worstRest, sizeof worstRest, "%.1f (%zu)", rest.worst, rest.frames);
        char chanceText[16] = "-";
        if (chance > 0) std::snprintf(chanceText, sizeof chanceText, "%.1f", chance);
        std::printf("| %-30s | %6zu | %6.2f | %6.2f | %6.1f | %6zu | %6.1f | %-12s | %-12s | %-6s |\n",
                    what.c_str(), all.frames, all.median, all.p99, all.worst, flight.frames, flight.worst,
                    answer, worstRest, chanceText);
    }
    static void PrintHeader() {
        std::printf("| %-30s | %6s | %6s | %6s | %6s | %6s | %6s | %-12s | %-12s | %-6s |\n", "fault",
                    "frames", "median", "p99", "worst", "flight", "worst", "answer", "elsewhere", "chance");
        std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
    }

    // The run without network that the faults are held against (more join it on retries).
    bool RunBaseline(double seconds, double cap) {
        baselines_.push_back(Run(nullptr, seconds, cap));
        PrintRow("no network (baseline)", baselines_.back(), 0);
        return baselines_.back().ok;
    }
    // Runs the fault until a run has no frame in flight over the limit that a run without network does
    // not explain, at most `attempts` times, with another run without network before each retry. On a
    // busy machine single frames are slow by chance in every run: a frame in flight counts only when it
    // is slower than any the runs without network had by chance, and only when that comes back on each
    // retry; a frame that the request slows (a stall at the answer, a frame that waits on the network)
    // does every time. Prints each run; returns the last one's unexplained frame (-1: none).
    long Measure(const Fault& f, double seconds, double cap, int attempts, WindowRun& run) {
        long slow = -1;
        for (int a = 0; a < attempts; ++a) {
            if (a > 0 && !RunBaseline(seconds, cap)) break;
            run = Run(&f, seconds, cap);
            if (!run.ok) break;
            const double chance = ChanceSlowMs(run, baselines_, kLimitMs);
            slow = UnexplainedSlowFrame(run, baselines_, kLimitMs, chance);
            PrintRow(a ? f.what + " (again)" : f.what, run, chance);
            if (slow < 0) break;
        }
        return slow;
    }

    std::vector<WindowRun> baselines_;
    std::string program_;
    std::unique_ptr<VirtualDisplay> display_;
    fs::path dir_;
    int runs_ = 0;
};

// The hang and the drip stay in flight for the whole cap, through the cartoon's skip, the start screen
// and the start button.
TEST_F(NetworkFaultsInTheWindow, NoFrameOverFiftyMsWhileTheRequestIsInFlight) {
    FaultyServer server;
    const double seconds = 6, cap = 4;
    const Fault faults[] = {{"hangs past the cap", server.Url("/hang")},
                            {"one byte a second", server.Url("/drip")}};
    PrintHeader();
    ASSERT_TRUE(RunBaseline(seconds, cap));
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        WindowRun run;
        const long slow = Measure(f, seconds, cap, 3, run);
        ASSERT_TRUE(run.ok);
        // In flight from the first frame until the cap: most of the run.
        EXPECT_GE(run.InFlightFrames(), run.ms.size() / 2) << "the request was not in flight";
        EXPECT_GE(run.answerFrame, 0) << "the cap did not end the request";
        EXPECT_EQ(slow, -1) << "frame " << slow << " took "
                            << (slow >= 0 ? run.ms[static_cast<size_t>(slow)] : 0) << " ms in flight";
    }
}

// Every fault, for the figures (LH_NETFAULT_TABLE=1; LH_NETFAULT_SECONDS long, default 20, with a
// request cap of LH_NETFAULT_CAP seconds, default 8).
TEST_F(NetworkFaultsInTheWindow, WholeTable) {
    if (!std::getenv("LH_NETFAULT_TABLE")) GTEST_SKIP() << "the long form: set LH_NETFAULT_TABLE=1";
    FaultyServer server;
    const double seconds = EnvNumber("LH_NETFAULT_SECONDS", 20), cap = EnvNumber("LH_NETFAULT_CAP", 8);
    const Fault faults[] = {
        {"control: the file says hide", server.Url("/good")},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ads.xml"},
        {"hangs past the cap", server.Url("/hang")},
        {"HTTP 500", server.Url("/500")},
        {"10 MB body", server.Url("/big")},
        {"malformed XML", server.Url("/malformed")},
        {"external and internal entities", server.Url("/entities")},
        {"one byte a second", server.Url("/drip")},
        {"redirect (not followed)", server.Url("/redirect")},
        {"strDateTime does not parse", server.Url("/good"), "next tuesday"},
    };
    std::printf("%s, %g s of the front door each, request cap %g s\n", program_.c_str(), seconds, cap);
    PrintHeader();
    ASSERT_TRUE(RunBaseline(seconds, cap));
    for (const Fault& f : faults) {
        WindowRun run;
        EXPECT_EQ(Measure(f, seconds, cap, 3, run), -1) << f.what;
    }
    EXPECT_EQ(server.Leaks(), 0) << "an entity was fetched";
}

}  // namespace
}  // namespace lh::test

#endif  // LH_HAVE_HTTPLIB
