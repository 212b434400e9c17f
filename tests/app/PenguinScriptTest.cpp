// The penguin game's example scripts, played as a child would: the first level is won, and level 10 is
// lost when the dropped barrel sets off the bomb and the penguin falls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "games/penguin/PFMgr.h"
#include "games/penguin/PFTipsUI.h"
#include "games/penguin/PFUI.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::ReadScript;

size_t Sounds(const test::TestApp& app, const std::string& name) {
    return app.TraceWith({"\"sound\"", "\"" + name + "\"", "\"play\""}).size();
}

struct ScriptRun {
    explicit ScriptRun(const std::string& script) {
        PFMgr::IsPlayBGM = false;
        PFMgr::FailCount = 0;
        PFUI::IsHelp = false;
        PFTipsUI::Tips1 = PFTipsUI::Tips2 = PFTipsUI::Tips3 = false;
        test::TestApp::Config cfg;
        cfg.script = ReadScript(script);
        app = std::make_unique<test::TestApp>(cfg);
        app->Start("保护企鹅");
    }
    std::unique_ptr<test::TestApp> app;
};

TEST(PenguinScripts, FirstLevelIsWon) {
    ScriptRun run("penguin-win-level1.script");
    test::TestApp& app = *run.app;
    app.Seconds(22);
    EXPECT_EQ(Sounds(app, "点击"), 1u);
    EXPECT_EQ(Sounds(app, "胜利"), 1u);
    EXPECT_EQ(Sounds(app, "游戏结束"), 0u);
    EXPECT_TRUE(app.Find("nextUI"));
    EXPECT_EQ(app.TraceWith({"\"pref\"", "\"PFLevelIndex\"", "\"value\":1"}).size(), 1u);
    EXPECT_EQ(app.TraceWith({"\"analytics\"", "保护企鹅/1"}).size(), 2u);  // start and end
}

TEST(PenguinScripts, BombThrowsThePenguinIntoTheSea) {
    ScriptRun run("penguin-fall.script");
    test::TestApp& app = *run.app;
    app.Seconds(12);
    EXPECT_EQ(Sounds(app, "炸弹"), 1u);
    EXPECT_EQ(Sounds(app, "企鹅死"), 1u);
    EXPECT_EQ(Sounds(app, "游戏结束"), 1u);
    EXPECT_EQ(Sounds(app, "胜利"), 0u);
    EXPECT_TRUE(app.Find("againUI"));
    EXPECT_EQ(PFMgr::FailCount, 1);
}

}  // namespace
}  // namespace lh
