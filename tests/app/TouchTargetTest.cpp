// Every control a child presses is at least 85 px on its smaller side on the 1920x1080 logical screen
// (9 mm on a 10.1-inch 1920x1200 tablet). Each scene is played by its example script and dumped twice a
// second; every UI button, toggle and press listener, and every world object the games react to, is
// measured at the largest it stands (a control that pops in or folds out passes through smaller sizes;
// one folded to nothing cannot be pressed and is not measured).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/automation/Dump.h"
#include "platform/scene/Host.h"
#include "shell/ads/DesktopHost.h"
#include "shell/ads/HostSettings.h"
#include "tests/support/PressedControls.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using Json = nlohmann::json;

constexpr int kSmallestSide = 85;

struct Session {
    const char* name;
    const char* script;  // a file in scripts/, script text (a line break in it), or none
    const char* start;
    uint64_t seed;
    double seconds;
    bool windowHost = false;  // the window's host (advert card, video, parental gate) instead of a recorder
};

void PrintTo(const Session& s, std::ostream* os) {
    *os << s.name;
}

const Session kSessions[] = {
    {"FrontDoor", "front-door.script", "游戏入口", 3, 22},
    {"Panels", "panels.script", "游戏入口", 3, 195},
    {"Shooting", "shooting-session.script", "游戏入口", 3, 80},
    {"MiniGames", "mini-games.script", "关卡选择", 3, 16},
    {"FindItem", "find-item.script", "关卡选择", 3, 55},
    {"Kitchen", "kitchen.script", "关卡选择", 5, 50},
    {"Repair", "repair.script", "关卡选择", 2, 66},
    {"TrafficStory", "traffic-story.script", "关卡选择", 1, 52},
    {"TrafficMiniGame", "traffic-mini-game.script", "test", 1, 94},
    {"Characters", "characters.script", "汉字找茬", 3, 34},
    {"CharactersShort", nullptr, "老师批改作业", 3, 12},
    {"PenguinWin", "penguin-win-level1.script", "保护企鹅", 1, 20},
    {"PenguinFall", "penguin-fall.script", "保护企鹅", 1, 11},
    {"PenguinLevelSelect", "0 pref int PFLevelIndex 2\n1.5 click menuBtn\n", "保护企鹅", 1, 4},
    {"ParentalGate", "1 click RateUsButton\n", "AdsSample", 1, 4, true},
};

// Controls kept under the limit, and why.
struct Exception {
    const char* scene;
    const char* name;
    const char* why;
};
const Exception kExceptions[] = {
    {"保护企鹅", "长方形(Clone)",
     "the long board in hand follows a drag begun anywhere on the screen, so it is never aimed at; its "
     "collider is the board's body in the physics and must stay as thin as the board"},
    {"投篮游戏", "Ball1(Clone)",
     "an aim begins anywhere on the court, not on the ball; its collider is the ball's body in the "
     "physics"},
};

const Exception* ExceptionFor(const std::string& scene, const std::string& name) {
    for (const Exception& e : kExceptions)
        if (scene == e.scene && name == e.name) return &e;
    return nullptr;
}

bool Pressed(const std::string& scene, const Json& o) {
    std::vector<std::string> comps;
    for (const Json& c : o.value("components", Json::array())) comps.push_back(c.get<std::string>());
    return test::IsPressed(scene, o.value("name", ""), comps);
}

struct Measured {
    std::string scene, name;
    std::array<int, 4> rect{};
    double t = 0;
    int Smaller() const { return std::min(rect[2], rect[3]); }
};

// Keeps each pressed object's largest rectangle, by scene and path.
void Collect(const std::string& scene, double t, const Json& objects, const std::string& path,
             std::map<std::string, Measured>& out) {
    for (const Json& o : objects) {
        const std::string name = o.value("name", "");
        const std::string here = path + "/" + name;
        if (o.contains("rect") && Pressed(scene, o)) {
            const auto r = o["rect"].get<std::array<int, 4>>();
            Measured& m = out[scene + " " + here];
            if (r[2] > 0 && r[3] > 0 && std::min(r[2], r[3]) > m.Smaller()) m = {scene, name, r, t};
        }
        Collect(scene, t, o["children"], here, out);
    }
}

std::string ScriptText(const char* script) {
    if (std::string(script).find('\n') != std::string::npos) return script;
    std::ifstream in(std::string(LH_SOURCE_DIR) + "/scripts/" + script);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TouchTargets : public testing::TestWithParam<Session> {};

TEST_P(TouchTargets, EveryControlAChildPressesIsAFingerWide) {
    const Session& s = GetParam();
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    test::TestApp::Config cfg;
    cfg.seed = s.seed;
    if (s.script) {
        cfg.script = ScriptText(s.script);
        ASSERT_FALSE(cfg.script.empty());
    }
    test::TestApp app(cfg);
    if (s.windowHost) Host::Install(std::make_unique<DesktopHost>(HostSettings::Load()));
    app.Start(s.start);

    std::map<std::string, Measured> seen;
    for (double t = 0.5; t < s.seconds; t += 0.5) {
        app.Seconds(0.5);
        const Json d = Json::parse(DumpScene(t));
        Collect(d["scene"].get<std::string>(), t, d["objects"], "", seen);
    }
    int measured = 0;
    for (const auto& [path, m] : seen) {
        if (m.Smaller() == 0) continue;  // never unfolded in this session
        ++measured;
        const Exception* e = ExceptionFor(m.scene, m.name);
        const std::string where = path + " at " + std::to_string(m.t) + " s: " + std::to_string(m.rect[2]) +
                                  "x" + std::to_string(m.rect[3]);
        if (e)
            EXPECT_LT(m.Smaller(), kSmallestSide)
                << where << " is large enough now; drop its exception (" << e->why << ")";
        else
            EXPECT_GE(m.Smaller(), kSmallestSide) << where;
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargets, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lh
