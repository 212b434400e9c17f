// The frame profile counts time to the innermost open system only, so a frame's systems add up to it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/base/Profiler.h"

namespace lh {
namespace {

// Sleeps at least the given time but possibly longer, so lower bounds on measured times can be
// exact while upper bounds need slack.
void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(Profiler, NestedSystemsCountOnlyTheirOwnTimeAndTheReportHasEveryRow) {
    Profiler::Enable(true);
    Profiler::BeginFrame();
    {
        // Scripts is open for at least 24 ms (2 + 20 + 2), of which only the 4 ms outside the
        // physics scope are its own. Counting the nested time twice would break the limit of 15
        // below.
        ProfileScope scripts(ProfSystem::Scripts);
        SleepMs(2);
        {
            ProfileScope physics(ProfSystem::Physics);
            SleepMs(20);
        }
        SleepMs(2);
    }
    Profiler::EndFrame();
    ASSERT_EQ(Profiler::Frames().size(), 1u);
    const auto& f = Profiler::Frames()[0];
    // A frame's row holds milliseconds, indexed by the system's enum value.
    const auto at = [&](ProfSystem s) { return f[static_cast<size_t>(s)]; };
    EXPECT_GE(at(ProfSystem::Physics), 20.0);
    EXPECT_GE(at(ProfSystem::Scripts), 4.0);
    EXPECT_LT(at(ProfSystem::Scripts), 15.0) << "the physics inside is not counted again";
    EXPECT_EQ(at(ProfSystem::Drawing), 0.0);

    const std::string report = Profiler::Report();
    EXPECT_NE(report.find("over 1 frames"), std::string::npos) << report;
    // Systems that took no time, such as Drawing, are still named in the report.
    for (int i = 0; i < Profiler::kSystems; ++i)
        EXPECT_NE(report.find(Profiler::Name(static_cast<ProfSystem>(i))), std::string::npos);

    // Closed, it records nothing.
    Profiler::Enable(false);
    { ProfileScope off(ProfSystem::Audio); }
    // Empty also means that the frame recorded earlier is no longer listed once profiling is off.
    EXPECT_TRUE(Profiler::Frames().empty());
}

}  // namespace
}  // namespace lh
