// The repair example script, played from the hub: the nine steps of the repair come in order and the
// story ends with the third comic, with nothing missing on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using test::ReadScript;

TEST(RepairScript, PlaysTheNineStepsInOrderToTheComic) {
    const std::string script = ReadScript("repair.script");
    ASSERT_FALSE(script.empty());
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    test::TestApp::Config cfg;
    cfg.seed = 2;
    cfg.script = script;
    test::TestApp app(cfg);
    app.Start("关卡选择");

    auto active = [&](const char* name) {
        GameObject* g = app.FindAny(name);
        return g && g->activeInHierarchy();
    };
    bool zoomedIn = false;
    // What shows that each step has ended, in the order of the story.
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"1. the stand zoomed in to the old rim", [&] { return zoomedIn = zoomedIn || active("basketry"); }},
        {"2. the old rim unscrewed and slid off", [&] { return app.HasLog("篮球架滑下去音效"); }},
        {"3. six blows, the board step", [&] { return active("scrabble"); }},
        {"4. six boards in, sanding", [&] { return active("polishing"); }},
        {"5. sanded, painting", [&] { return active("dye"); }},
        {"6. painted, the new basket", [&] { return active("complete"); }},
        {"7. the basket on, the new rim", [&] { return active("newBasketry"); }},
        {"8. the new rim screwed on",
         [&] { return app.HasLog("语音------谢谢你，让我们一起打篮球吧---------"); }},
        {"9. the comic",
         [&] {
             return !app.TraceWith({"\"ev\":\"msg\"", "PLAY_GAMEOVER_ANIM", "Level3"}).empty();
         }},
    };
    std::vector<int64_t> endedAt(steps.size(), -1);
    for (int frame = 0; frame < 75 * 60 && endedAt.back() < 0; ++frame) {
        app.Frames(1);
        for (size_t i = 0; i < steps.size(); ++i)
            if (endedAt[i] < 0 && steps[i].second()) endedAt[i] = app.engine().FrameIndex();
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(endedAt[i], 0) << steps[i].first << " never happened";
        if (i > 0) {
            EXPECT_GT(endedAt[i], endedAt[i - 1]) << steps[i].first << " came too early";
        }
    }
    EXPECT_EQ(app.TraceWith({"\"ev\":\"msg\"", "PLAY_GAMEOVER_ANIM"}).size(), 1u);
    // The wrong-way turn, the short drop and the second rub were on the way.
    EXPECT_GE(app.CountLog("音效---------放开木板"), 1);
    EXPECT_EQ(app.TraceWith({"\"ev\":\"sound\"", "砂纸声"}).size(), 5u);
    EXPECT_EQ(app.TraceWith({"\"ev\":\"sound\"", "刷漆声"}).size(), 5u);
    app.Seconds(1);
    EXPECT_EQ(app.TraceWith({"\"channel\":\"voices\"", "小漫画三1"}).size(), 1u) << "the third comic speaks";
    for (const test::LogLine& l : app.Logs())
        if (l.level != LogLevel::Debug) ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace lh
