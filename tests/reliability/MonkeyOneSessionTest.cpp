// The monkey in one app for a long time, booted at the entrance as the game boots, moving between
// scenes through the app's buttons and the router. Whatever a scene leaves behind when the child
// moves on (bus listeners, delayed actions, invokes, routines, tweens, objects) shows as a count that
// grows from one arrival in a scene to the next.
//
// The long form runs when LH_ONE_SESSION_HOURS is set (tools/soak.sh --one-session HOURS SEED):
//   LH_ONE_SESSION_HOURS=10 build/asan/test_reliability --gtest_filter='MonkeyOneSession.*'
// LH_MONKEY_SEED sets the seed, LH_SOAK_STAY the game seconds in one scene before a routed change;
// LH_SOAK_HEAP_PROFILE=1 prints the live heap by allocating stack at the last hour (sanitizer build).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "tests/reliability/Monkey.h"

// Under AddressSanitizer: the live heap by allocating stack, largest first.
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts)
    __attribute__((weak));

namespace lh::test {
namespace {

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

// Every scene a routed change may go to: all that are registered but the loading scene (which every
// routed change passes through) and scenes of the tests themselves.
std::vector<std::string> RoutedScenes() {
    std::vector<std::string> out;
    for (const std::string& s : SceneManager::SceneNames())
        if (s != "SceneLoading" && s.rfind("Monkey", 0) != 0) out.push_back(s);
    return out;
}

std::string ErrorsOf(const MonkeyReport& r) {
    std::string s;
    for (auto& [text, n] : r.errors) s += "  " + std::to_string(n) + " x " + text + "\n";
    return s;
}

// The counts that must not build up over a session, compared at the second and the latest arrival
// through the router in each scene reached so at least three times (a first visit may differ: the
// entrance plays its intro cartoon only once a run). What the kept services hold is left out: the
// audio manager's pools of sources grow to the most sounds that ever played at once (the long form
// shows them level off), and its timers of sounds still playing count whenever the child arrives.
// Returns how many scenes were compared.
int ExpectFlatBetweenVisits(const MonkeyReport& r) {
    int compared = 0;
    for (const auto& [scene, arrived] : r.arrivals) {
        if (arrived.count < 3) continue;
        ++compared;
        const AppGauges& a = arrived.second;
        const AppGauges& b = arrived.latest;
        SCOPED_TRACE(scene + "\n  " + AppGauges::Header() + "\n  " + a.Line() + "\n  " + b.Line());
        EXPECT_LE(b.busListeners, a.busListeners);
        EXPECT_LE(b.deadBusListeners, a.deadBusListeners);
        EXPECT_LE(b.delayedActions, a.delayedActions);
        EXPECT_LE(b.invokes, a.invokes);
        EXPECT_LE(b.sceneRoutines, a.sceneRoutines);
        EXPECT_LE(b.tweens, a.tweens);
        EXPECT_LE(b.sceneObjects, a.sceneObjects);
    }
    return compared;
}

TEST(MonkeyOneSession, AShortJourneyLeavesCountsFlatBetweenVisits) {
    Monkey::Config c;
    c.seed = static_cast<uint64_t>(EnvNumber("LH_MONKEY_SEED", 20261224));
    Monkey m(c);
    Monkey::Journey j;
    j.seconds = EnvNumber("LH_ONE_SESSION_SECONDS", 480);
    j.stayLimit = 25;
    j.markEvery = 60;
    j.scenes = {"关卡选择", "投篮游戏", "保护企鹅", "test", "汉字找茬", "StopCar"};
    m.RunOneSession(j);
    const MonkeyReport& r = m.report();
    std::printf("%s", r.Summary().c_str());
    EXPECT_GE(ExpectFlatBetweenVisits(r), 4) << r.Summary();
    EXPECT_TRUE(r.stuck.empty()) << r.Summary();
    EXPECT_TRUE(r.errors.empty()) << ErrorsOf(r);
}

TEST(MonkeyOneSession, HoursInOneAppAcrossEveryScene) {
    const double hours = EnvNumber("LH_ONE_SESSION_HOURS", 0);
    if (hours <= 0) GTEST_SKIP() << "set LH_ONE_SESSION_HOURS to run the long one-session soak";
    Monkey::Config c;
    c.seed = static_cast<uint64_t>(EnvNumber("LH_MONKEY_SEED", 7));
    Monkey m(c);
    Monkey::Journey j;
    j.seconds = hours * 3600;
    j.stayLimit = EnvNumber("LH_SOAK_STAY", 300);
    j.scenes = RoutedScenes();
    const auto wall0 = std::chrono::steady_clock::now();
    j.onMark = [&](const AppGauges& g) {
        static bool header = false;
        if (!header) std::printf("hour %s wall_s\n", AppGauges::Header().c_str());
        header = true;
        std::printf("%4.0f %s %.0f\n", g.t / 3600.0, g.Line().c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
        std::fflush(stdout);
        // At the last mark, while the app still runs.
        if (g.t + 1 >= j.seconds && EnvNumber("LH_SOAK_HEAP_PROFILE", 0) > 0 &&
            __sanitizer_print_memory_profile)
            __sanitizer_print_memory_profile(90, 40);
    };
    m.RunOneSession(j);
    const MonkeyReport& r = m.report();
    std::printf("%s", r.Summary().c_str());
    std::printf("wall: %.0f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
    EXPECT_TRUE(r.stuck.empty());
    EXPECT_TRUE(r.errors.empty()) << ErrorsOf(r);
    ExpectFlatBetweenVisits(r);
    // Memory at the last hour against the first (the hour-0 mark is the freshly booted app).
    if (r.marks.size() >= 3) {
        const AppGauges& h1 = r.marks[1];
        const AppGauges& last = r.marks.back();
        std::printf(
            "resident memory: hour 1 %ld kB, hour %zu %ld kB (%+.1f %%); of it allocated (not code "
            "or files) %ld -> %ld kB (%+.1f %%); live heap %ld -> %ld kB\n",
            h1.rssKb, r.marks.size() - 1, last.rssKb, 100.0 * (last.rssKb - h1.rssKb) / h1.rssKb, h1.anonKb,
            last.anonKb, 100.0 * (last.anonKb - h1.anonKb) / std::max(1L, h1.anonKb), h1.heapKb, last.heapKb);
        EXPECT_LE(last.heapKb, h1.heapKb * 1.05);
    }
}

}  // namespace
}  // namespace lh::test
