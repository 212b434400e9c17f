// Every scene, driven through its main states (start, tutorial, playing, paused, won, lost, and the
// panels the entrance and the hub open): at each of those moments every control offered to a child is
// inside the screen, drawn and not covered (tests/controls/ControlCheck.h).
//
// LH_CONTROLS_SWEEP=1 checks every half second of each session instead and prints what it finds, to
// choose the moments of a new session.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/SceneManager.h"
#include "tests/controls/ControlCheck.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

struct Moment {
    double t;
    const char* scene;  // the scene active then
    const char* state;
    const char* offers = "";  // controls that must be offered then, by name, space-separated
};

struct Session {
    const char* name;
    const char* start;
    uint64_t seed;
    const char* script;  // a file in scripts/, script text (a line break in it), or none
    std::vector<Moment> moments;
};

void PrintTo(const Session& s, std::ostream* os) {
    *os << s.name;
}

// Faults being fixed elsewhere: reported, not failed. Each entry fails once its fault is gone, so it is
// dropped then.
struct Known {
    const char* scene;
    const char* state;
    const char* control;  // the end of the control's path
    const char* why;
};
constexpr const char* kListOffset =
    "a list that scrolls on shows the edge of its next app at the right, so a child sees there is more";
constexpr const char* kPenguinTips =
    "a tutorial page is up: it takes the press that turns it, over the controls under it";
const Known kKnown[] = {
    {"游戏入口", "more-games", "groupContainer/蛋糕小厨师", kListOffset},
    {"关卡选择", "hub more-games", "groupContainer/蛋糕小厨师", kListOffset},
    {"关卡选择", "recommendation", "groupContainer/蛋糕小厨师", kListOffset},
    {"保护企鹅", "playing", "PFUICanvas/exitBtns0", kPenguinTips},
    {"保护企鹅", "playing", "PFUICanvas/menuBtn", kPenguinTips},
    {"保护企鹅", "playing", "PFUICanvas/SunlightBtn", kPenguinTips},
    {"保护企鹅", "playing", "长方形(Clone)", kPenguinTips},
    {"保护企鹅", "level select", "圆形(Clone)",
     "the shape waiting in hand sticks out above the screen behind the level select"},
};

// clang-format off
const std::vector<Session>& Sessions() {
    static const std::vector<Session> s = {
        {"FrontDoor", "游戏入口", 3, "front-door.script",
         {{1.0, "游戏入口", "cartoon", "btnSkip"}, {3.5, "游戏入口", "start", "btnStart btnSettings"},
          {5.5, "SceneLoading", "loading"}, {9.0, "关卡选择", "hub tutorial", "确定按钮"}, {20.0, "StopCar", "story start"}}},
        {"Panels", "游戏入口", 3, "panels.script",
         {{3.8, "游戏入口", "settings", "togBGM togEffect togVoice btnClose"}, {5.5, "游戏入口", "language", "togCN togENG btnClose"},
          {7.5, "游戏入口", "about", "关于我们 隐私协议 btnClose"}, {10.5, "游戏入口", "like us", "喜欢 不喜欢"}, {13.2, "游戏入口", "contact", "发邮件 聊天 btnClose"},
          {16.5, "游戏入口", "more-games", "btnBack"}, {21.5, "游戏入口", "exit panel", "btnGo 退出按钮 取消按钮"},
          {28.5, "关卡选择", "hub settings", "togBGM btnLanguage btnClose"}, {32.5, "关卡选择", "hub more-games", "btnBack"},
          {34.5, "关卡选择", "hub exit panel", "btnGo 退出按钮 取消按钮"}, {192.0, "关卡选择", "recommendation", "btnBack"}}},
        {"Shooting", "游戏入口", 3, "shooting-session.script",
         {{11.0, "投篮游戏", "goal panel", "btnStart"}, {30.0, "投篮游戏", "playing", "objPauseButton"},
          {60.0, "投篮游戏", "continue offer"}, {79.5, "投篮游戏", "lost, reloaded"}}},
        {"ShootingPause", "关卡选择", 3, "mini-games.script",
         {{2.0, "关卡选择", "more out", "Items0 Items1 Items2"}, {8.5, "投篮游戏", "paused", "btnContinue btnReplay btnReturn"},
          {15.0, "保护企鹅", "start"}}},
        {"ShootingPauseAtTheGoal", "投篮游戏", 3, "2 click objPauseButton\n",
         {{3.0, "投篮游戏", "paused at the goal panel", "btnContinue btnReplay btnReturn"}}},
        {"FindItem", "关卡选择", 3, "find-item.script",
         {{13.0, "寻找失物", "tip"}, {19.0, "寻找失物", "playing", "btnRight btnWrong objPauseButton"},
          {50.0, "寻找失物", "won", "btnSkip"}}},
        {"Kitchen", "关卡选择", 5, "kitchen.script",
         {{14.0, "厨房", "tip"}, {25.0, "疏通管道", "playing", "cell00 重来按钮"}, {40.0, "厨房", "playing"}, {48.0, "厨房", "won", "btnSkip"}}},
        {"Repair", "关卡选择", 2, "repair.script",
         {{14.6, "RepairBasketball", "unscrewing", "screw0"}, {36.1, "RepairBasketball", "boards", "board0"},
          {63.0, "RepairBasketball", "won", "baskets"}}},
        {"TrafficStory", "关卡选择", 1, "traffic-story.script",
         {{13.0, "StopCar", "tutorial"}, {35.5, "StopCar", "playing", "trafficLight pauseBtn0"},
          {52.0, "StopCar", "won", "btnSkip"}}},
        {"TrafficStoryPause", "StopCar", 1, "3 click pauseBtn0\n",
         {{4.0, "StopCar", "paused", "pauseBtn1 pauseBtn2"}}},
        {"TrafficMiniGame", "test", 1, "traffic-mini-game.script",
         {{10.0, "test", "playing", "trafficLight pauseBtn0"}, {24.0, "test", "success", "nextBtn0 nextBtn1"},
          {60.0, "test", "playing, second layout"}}},
        {"TrafficMiniGameStates", "test", 1, "1 click btnSkip\n3 click pauseBtn0\n4.5 click pauseBtn0\n",
         {{4.0, "test", "paused", "pauseBtn1 pauseBtn2"}, {10.0, "test", "lost", "againBtn0 againBtn1"}}},
        {"Characters", "汉字找茬", 3, "characters.script",
         {{0.9, "汉字找茬", "hint panel", "tips"}, {4.0, "汉字找茬", "tutorial"}, {7.0, "汉字找茬", "won", "nextBtn exitBtns0"},
          {12.0, "汉字找茬", "playing"}, {33.8, "汉字找茬", "lost", "againBtn exitBtns1"}}},
        {"CharactersPause", "汉字找茬", 3, "1 click tips\n6 click 暂停按钮\n",
         {{7.0, "汉字找茬", "paused", "continuebtn returnbtn"}}},
        {"CharactersShort", "老师批改作业", 3, "characters-short.script",
         {{0.9, "老师批改作业", "hint panel", "tips"}, {6.0, "老师批改作业", "playing"}, {39.0, "老师批改作业", "lost"}}},
        {"PenguinWin", "保护企鹅", 1, "penguin-win-level1.script",
         {{2.0, "保护企鹅", "new shape"}, {6.0, "保护企鹅", "playing"}, {20.0, "保护企鹅", "won", "nextBtn againBtns1 exitBtns1"}}},
        {"PenguinFall", "保护企鹅", 1, "penguin-fall.script", {{11.0, "保护企鹅", "lost", "againBtns0 exitBtns2"}}},
        {"PenguinLevelSelect", "保护企鹅", 1, "0 pref int PFLevelIndex 2\n1.5 click menuBtn\n",
         {{3.0, "保护企鹅", "level select", "levelBtns levelBtn1"}}},
        {"Sample", "PlatformSample", 1, "", {{1.0, "PlatformSample", "start"}}},
        {"UISample", "PlatformUISample", 1, "", {{1.0, "PlatformUISample", "start", "StartButton"}}},
        {"AnimSample", "PlatformAnimSample", 1, "", {{1.0, "PlatformAnimSample", "start"}}},
        {"AdsSample", "AdsSample", 1, "", {{1.0, "AdsSample", "start", "RateUsButton"}}},
    };
    return s;
}
// clang-format on

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const Known* KnownFor(const std::string& scene, const std::string& state, const ControlFault& f) {
    for (const Known& k : kKnown)
        if (scene == k.scene && state == k.state && EndsWith(f.control, k.control)) return &k;
    return nullptr;
}

class ControlsOffered : public testing::TestWithParam<Session> {};

TEST_P(ControlsOffered, AreOnTheScreenDrawnAndUncoveredInEveryState) {
    const Session& s = GetParam();
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp::Config cfg;
    cfg.seed = s.seed;
    const bool inlined = !*s.script || std::string(s.script).find('\n') != std::string::npos;
    cfg.script = inlined ? s.script : ReadScript(s.script);
    ASSERT_TRUE(inlined || !cfg.script.empty()) << s.script;
    TestApp app(cfg);
    app.Start(s.start);
    double now = 0;
    if (std::getenv("LH_CONTROLS_SWEEP")) {
        const double end = s.moments.back().t + 2;
        for (; now < end; now += 0.5) {
            app.Seconds(0.5);
            for (const ControlFault& f : CheckOfferedControls())
                if (!f.fault.empty())
                    std::printf("%5.1f %s %s: %s\n", now + 0.5, SceneManager::GetActiveSceneName().c_str(),
                                f.control.c_str(), f.fault.c_str());
        }
        return;
    }
    std::set<const Known*> seen;
    for (const Moment& m : s.moments) {
        app.Seconds(m.t - now);
        now = m.t;
        const std::string scene = SceneManager::GetActiveSceneName();
        ASSERT_EQ(scene, m.scene) << "at " << m.t << " s (" << m.state << ")";
        std::set<std::string> offered;
        for (const ControlFault& f : CheckOfferedControls()) {
            offered.insert(f.control.substr(f.control.rfind('/') + 1));
            if (f.fault.empty()) continue;
            const std::string where =
                scene + ", " + m.state + " (" + std::to_string(m.t) + " s): " + f.control;
            if (const Known* k = KnownFor(scene, m.state, f)) {
                seen.insert(k);
                std::printf("known: %s %s (%s)\n", where.c_str(), f.fault.c_str(), k->why);
            } else {
                ADD_FAILURE() << where << " " << f.fault;
            }
        }
        std::istringstream names(m.offers);
        for (std::string n; names >> n;)
            EXPECT_TRUE(offered.count(n)) << scene << ", " << m.state << " (" << m.t << " s): " << n
                                          << " is not offered (inactive, off the screen or behind a mask)";
    }
    for (const Known& k : kKnown)
        if (!seen.count(&k))
            for (const Moment& m : s.moments)
                if (std::string(m.scene) == k.scene && std::string(m.state) == k.state)
                    ADD_FAILURE() << k.scene << ", " << k.state << ": " << k.control
                                  << " is fine now; drop its entry in kKnown (" << k.why << ")";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ControlsOffered, testing::ValuesIn(Sessions()),
                         [](const testing::TestParamInfo<Session>& i) { return std::string(i.param.name); });

TEST(ControlsOffered, EveryRegisteredSceneIsCheckedInSomeState) {
    std::set<std::string> checked;
    for (const Session& s : Sessions())
        for (const Moment& m : s.moments) checked.insert(m.scene);
    for (const std::string& name : SceneManager::SceneNames())
        EXPECT_TRUE(checked.count(name)) << name << " is registered but no session checks it";
}

}  // namespace
}  // namespace lh::test
