// Every scene, driven through its main states (start, tutorial, playing, paused, won, lost, and the
// panels the entrance and the hub open): at each of those moments every control offered to a child is
// inside the screen, drawn and not covered (tests/controls/ControlCheck.h).
//
// LH_CONTROLS_SWEEP=1 checks every half second of each session instead and prints what it finds, to
// choose the moments of a new session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalPanel.h"
#include "tests/controls/ControlCheck.h"
#include "tests/support/ExampleScripts.h"
#include "tests/support/PressedControls.h"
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
         {{0.5, "test", "tutorial card", "btnSkip"}, {10.0, "test", "playing", "trafficLight pauseBtn0"}, {24.0, "test", "success", "nextBtn0 nextBtn1"},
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
         {{2.0, "保护企鹅", "new shape"}, {3.9, "保护企鹅", "new-shape card", "closeBtn"}, {6.0, "保护企鹅", "playing"}, {20.0, "保护企鹅", "won", "nextBtn againBtns1 exitBtns1"}}},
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

TestApp::Config ConfigOf(const Session& s) {
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp::Config cfg;
    cfg.seed = s.seed;
    const bool inlined = !*s.script || std::string(s.script).find('\n') != std::string::npos;
    cfg.script = inlined ? s.script : ReadScript(s.script);
    return cfg;
}

class ControlsOffered : public testing::TestWithParam<Session> {};

TEST_P(ControlsOffered, AreOnTheScreenDrawnAndUncoveredInEveryState) {
    const Session& s = GetParam();
    TestApp::Config cfg = ConfigOf(s);
    ASSERT_FALSE(cfg.script.empty() && *s.script) << s.script;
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

// Controls that answer in front of a marked panel on purpose: the panel, in its scene, and the control.
struct InFront {
    const char* scene;
    const char* panel;    // the end of the front panel's path
    const char* control;  // the end of the control's path
    const char* why;
};
const InFront kInFront[] = {
    {"StopCar", "pauseBackdrop", "pauseBtn0", "the pause button toggles: its second press resumes"},
    {"test", "pauseBackdrop", "pauseBtn0", "the pause button toggles: its second press resumes"},
    {"投篮游戏", "goTips", "objPauseButton", "the goal panel waits for the start; the game may pause there"},
};

std::string PathOf(const GameObject* g) {
    std::string p = g->name();
    for (const Transform* t = g->transform()->parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

bool StartsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0 && (s.size() == head.size() || s[head.size()] == '/');
}

// What a press may have done: a message, a sound, a scene load or a time-scale change.
std::vector<std::string> Effects(const TestApp& app, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < app.TraceLines().size(); ++i)
        for (const char* ev :
             {"\"ev\":\"msg\"", "\"ev\":\"sound\"", "\"ev\":\"scene\"", "\"ev\":\"timescale\""})
            if (app.TraceLines()[i].find(ev) != std::string::npos) out.push_back(app.TraceLines()[i]);
    return out;
}

// Whether the control of that name under the panel is an entry of a list that scrolls (the more-games
// list): its next entries stand past the edge, and a drag brings them in.
bool InAList(const Transform* panel, const std::string& name) {
    for (const Transform* t : panel->children()) {
        if (t->gameObject()->name() == name &&
            PathOf(t->gameObject()).find("/groupContainer/") != std::string::npos)
            return true;
        if (InAList(t, name)) return true;
    }
    return false;
}

// Whether a press on this graphic goes to a control: a UI control on it or on a parent.
bool Pressable(const Transform* t) {
    for (; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (kUiPressed.count(c->TypeName())) return true;
    return false;
}

// The panel in front at these moments (the end of its path).
struct FrontAt {
    const char* session;
    const char* state;
    const char* panel;
};
const FrontAt kFrontAt[] = {
    {"Panels", "settings", "goMask"},
    {"Panels", "exit panel", "objExitUI"},
    {"Panels", "recommendation", "自动弹出游戏推荐Canvas(Clone)"},
    {"ShootingPause", "paused", "objUI"},
    {"FindItem", "won", "Comic1(Clone)"},
    {"TrafficStoryPause", "paused", "pauseBackdrop"},
    {"TrafficMiniGame", "tutorial card", "tipsGo"},
    {"TrafficMiniGame", "success", "nextBar"},
    {"TrafficMiniGameStates", "paused", "pauseBackdrop"},
    {"TrafficMiniGameStates", "lost", "againBar"},
    {"Characters", "won", "nextPanel"},
    {"Characters", "lost", "againMask"},
    {"PenguinWin", "new-shape card", "nextShapeUI"},
    {"PenguinWin", "won", "nextUI"},
    {"PenguinFall", "lost", "againUI"},
    {"PenguinLevelSelect", "level select", "levelBtns"},
};

class PanelsInFront : public testing::TestWithParam<Session> {};

// At each moment a marked panel is up: its controls fit the screen, no control outside it (or beside
// its marked backdrop) takes a press over it unless kInFront says why, and a press on each control
// under it does nothing: no message, no sound, no scene load, no change of time.
TEST_P(PanelsInFront, TakeEveryPressAndFitTheScreen) {
    const Session& s = GetParam();
    const TestApp::Config cfg = ConfigOf(s);
    // The presses take frames: they stop short of the script's next step, so the session goes on as
    // written.
    std::vector<double> steps;
    std::istringstream lines(cfg.script);
    for (std::string line; std::getline(lines, line);)
        if (char* end = nullptr; !line.empty() && line[0] != '#') {
            const double t = std::strtod(line.c_str(), &end);
            if (end != line.c_str()) steps.push_back(t);
        }
    auto nextStep = [&](double t) {
        double next = 1e9;
        for (double x : steps)
            if (x > t) next = std::min(next, x);
        return next;
    };
    TestApp app(cfg);
    app.Start(s.start);
    double now = 0;
    for (const Moment& m : s.moments) {
        app.Seconds(m.t - now);
        now = m.t;
        ASSERT_EQ(SceneManager::GetActiveSceneName(), m.scene) << "at " << m.t << " s (" << m.state << ")";
        app.Frames(1);  // a panel opened in the last frame has laid out its rows
        now += Time::unscaledDeltaTime();
        ModalPanel* front = ModalPanel::Front();
        for (const FrontAt& f : kFrontAt) {
            if (std::string(s.name) != f.session || std::string(m.state) != f.state) continue;
            EXPECT_TRUE(front && EndsWith(PathOf(front->gameObject()), f.panel))
                << m.state << " (" << m.t << " s): " << f.panel << " is not the panel in front ("
                << (front ? PathOf(front->gameObject()) : "none") << ")";
        }
        if (!front) continue;
        const std::string scene = SceneManager::GetActiveSceneName();
        const std::string panel = PathOf(front->gameObject());
        // A mark on a panel's backdrop leaves the panel's body and buttons beside it, in front.
        const Transform* holder = front->transform()->parent();
        const std::string body = holder ? PathOf(holder->gameObject()) : panel;
        const std::string where =
            scene + ", " + m.state + " (" + std::to_string(m.t) + " s), " + panel + ": ";
        for (const std::string& c : front->ControlsOffScreen())
            if (!InAList(front->transform(), c)) ADD_FAILURE() << where << c << " is off the screen";
        for (const ControlAt& c : ControlsOnTheScreen()) {
            if (StartsWith(c.control, panel)) continue;
            Graphic* top = c.ui ? EventSystem::RaycastTop({c.x, c.y}) : nullptr;
            if (top && StartsWith(PathOf(top->gameObject()), c.control)) {
                bool allowed = StartsWith(c.control, body);
                for (const InFront& k : kInFront)
                    allowed |= scene == k.scene && EndsWith(panel, k.panel) && EndsWith(c.control, k.control);
                EXPECT_TRUE(allowed) << where << c.control << " takes a press in front of the panel";
                continue;
            }
            if (top && Pressable(top->transform())) continue;  // the press lands on a control in front
            if (now + 0.1 >= nextStep(m.t)) break;
            const size_t from = app.TraceLines().size();
            const float scale = Time::timeScale();
            const double t0 = Time::unscaledTime();
            app.DownScreen({c.x, c.y});
            app.Frames(1);
            GameObject* pressed = EventSystem::pressedObject();
            const bool onThePanel = pressed && StartsWith(PathOf(pressed), body);
            app.UpScreen({c.x, c.y});
            app.Frames(1);
            now += Time::unscaledTime() - t0;
            if (onThePanel) continue;  // it moved in front of the point (a list that slides)
            for (const std::string& e : Effects(app, from))
                ADD_FAILURE() << where << "a press on " << c.control << " under it ("
                              << (top ? PathOf(top->gameObject()) : "-") << "): " << e;
            EXPECT_EQ(Time::timeScale(), scale) << where << c.control;
            ASSERT_EQ(SceneManager::GetActiveSceneName(), scene) << where << c.control;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelsInFront, testing::ValuesIn(Sessions()),
                         [](const testing::TestParamInfo<Session>& i) { return std::string(i.param.name); });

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
