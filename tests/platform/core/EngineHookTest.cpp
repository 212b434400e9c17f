// Phase hooks run in the order they were added; one may add hooks or remove itself while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace lh {
namespace {

TEST(EngineHookTest, AHookMayAddHooksAndRemoveItselfWhileItRuns) {
    Engine engine;
    std::vector<std::string> calls;
    int self = 0;
    // The captured text lives in the hook itself: it must still be there after the hook removed itself.
    const std::string name(40, 'h');
    self = engine.AddHook(Phase::Tweens, [&, name] {
        engine.RemoveHook(self);
        for (int i = 0; i < 20; ++i)  // enough to move the hooks if they were kept in one array
            engine.AddHook(Phase::Tweens, [&calls, i] {
                if (i == 0) calls.push_back("added");
            });
        calls.push_back(name.substr(0, 3));
    });
    engine.AddHook(Phase::Tweens, [&] { calls.push_back("second"); });
    engine.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"hhh", "second", "added"}));
    calls.clear();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));

    // A hook removed by another before its turn does not run.
    int later = 0;
    engine.AddHook(Phase::Input, [&] { engine.RemoveHook(later); });
    later = engine.AddHook(Phase::Input, [&] { calls.push_back("removed"); });
    calls.clear();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

}  // namespace
}  // namespace lh
