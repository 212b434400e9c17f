// The monkey in every registered scene: a few game minutes of random input each, and the game neither
// crashes, trips a sanitizer, logs an error, nor sits stuck outside a listed dead end. A scene that is
// registered later is walked too.
//
// The long soak runs the same walk for many simulated hours when LH_SOAK_HOURS is set:
//   LH_SOAK_HOURS=2 build/asan/test_reliability --gtest_filter='MonkeySoak.*'
// LH_MONKEY_SECONDS changes the game seconds per scene of the short form, LH_MONKEY_SEED its seed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/reliability/Monkey.h"

namespace lh::test {
namespace {

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::string ErrorsOf(const MonkeyReport& r) {
    std::string s;
    for (auto& [text, n] : r.errors) s += "  " + std::to_string(n) + " x " + text + "\n";
    return s;
}

// A scene that answers nothing (only the long-lived services do: the Back key's exit panel, the
// advert service's callbacks, so this check leaves the Back key alone): the stuck detector's own
// check. It is left out of the walks.
const char* const kDeadScene = "MonkeyDeadScene";
SceneRegistrar deadScene(kDeadScene, [] { GameObject::Create("Nothing"); });

std::vector<std::string> WalkedScenes() {
    std::vector<std::string> out;
    for (const std::string& s : SceneManager::SceneNames())
        if (s != kDeadScene) out.push_back(s);
    return out;
}

TEST(MonkeyDetector, ASceneThatAnswersNothingIsReportedStuckWithItsSeed) {
    Monkey::Config c;
    c.seed = 5;
    c.stuckSeconds = 30;
    c.backKey = false;
    Monkey m(c);
    m.Run(kDeadScene, 45);
    const MonkeyReport& r = m.report();
    ASSERT_FALSE(r.stuck.empty());
    EXPECT_EQ(r.stuck.front().rfind(std::string(kDeadScene) + " at ", 0), 0u) << r.stuck.front();
    EXPECT_NE(r.stuck.front().find("app seed"), std::string::npos);
}

class MonkeyWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyWalk, PlaysWithoutErrorsOrStuckStates) {
    Monkey::Config c;
    c.seed = static_cast<uint64_t>(EnvNumber("LH_MONKEY_SEED", 20261224));
    Monkey m(c);
    m.Run(GetParam(), EnvNumber("LH_MONKEY_SECONDS", 300));
    const MonkeyReport& r = m.report();
    std::printf("%s", r.Summary().c_str());
    EXPECT_TRUE(r.stuck.empty()) << r.Summary();
    EXPECT_TRUE(r.errors.empty()) << ErrorsOf(r);
    EXPECT_GT(r.actions, 20);
}

std::string SceneTestName(const ::testing::TestParamInfo<std::string>& info) {
    // Test names allow letters, digits and underscores only; scene names are Chinese or Latin.
    std::string out = "s";
    out += std::to_string(info.index);
    out += '_';
    for (unsigned char ch : info.param) out += std::isalnum(ch) ? static_cast<char>(ch) : '_';
    return out;
}

// Evaluated when the tests are listed, after every scene has registered itself.
INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyWalk, ::testing::ValuesIn(WalkedScenes()), SceneTestName);

TEST(MonkeySoak, HoursOfRandomPlayAcrossEveryScene) {
    const double hours = EnvNumber("LH_SOAK_HOURS", 0);
    if (hours <= 0) GTEST_SKIP() << "set LH_SOAK_HOURS to run the long soak";
    const double slice = EnvNumber("LH_SOAK_SLICE", 300);  // game seconds per scene per round
    Monkey::Config c;
    c.seed = static_cast<uint64_t>(EnvNumber("LH_MONKEY_SEED", 7));
    Monkey m(c);
    const auto wall0 = std::chrono::steady_clock::now();
    double nextMark = 3600;
    while (m.report().simulatedSeconds < hours * 3600) {
        for (const std::string& scene : WalkedScenes()) {
            m.Run(scene, slice);
            if (m.report().simulatedSeconds >= nextMark) {
                m.Mark();
                nextMark += 3600;
                std::printf("hour %zu: %ld kB resident, %ld kB live heap, %.0f s wall\n",
                            m.report().rssKbAtMark.size(), m.report().rssKbAtMark.back(),
                            m.report().heapKbAtMark.back(),
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
                std::fflush(stdout);
            }
        }
    }
    const MonkeyReport& r = m.report();
    std::printf("%s", r.Summary().c_str());
    EXPECT_TRUE(r.stuck.empty());
    EXPECT_TRUE(r.errors.empty()) << ErrorsOf(r);
}

}  // namespace
}  // namespace lh::test
