#pragma once
// The example scripts of scripts/ as scripts/README.md runs them (start scene, seed, seconds), and the
// scenes each one is the benchmark session of.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/Options.h"

namespace lh::bench {

struct Session {
    const char* script;  // empty: no script
    const char* start;   // empty: the entrance
    int seed;
    double seconds;
    std::vector<const char*> scenes;
};

inline const std::vector<Session>& Sessions() {
    static const std::vector<Session> s = {
        {"front-door.script", "", 3, 22, {"游戏入口", "SceneLoading", "关卡选择"}},
        {"find-item.script", "关卡选择", 3, 55, {"寻找失物"}},
        {"kitchen.script", "关卡选择", 5, 50, {"厨房", "疏通管道"}},
        {"traffic-story.script", "关卡选择", 1, 52, {"StopCar"}},
        {"repair.script", "关卡选择", 2, 66, {"RepairBasketball"}},
        {"shooting-session.script", "", 3, 80, {"投篮游戏"}},
        {"penguin-win-level1.script", "保护企鹅", 1, 20, {"保护企鹅"}},
        {"penguin-fall.script", "保护企鹅", 1, 11, {"保护企鹅"}},
        {"traffic-mini-game.script", "test", 1, 94, {"test"}},
        {"characters.script", "汉字找茬", 3, 34, {"汉字找茬"}},
        {"characters-short.script", "老师批改作业", 3, 40, {"老师批改作业"}},
        {"panels.script", "", 3, 195, {"游戏入口", "关卡选择"}},
    };
    return s;
}

// Headless (or window) options for the session, with a fresh data folder /tmp/lh-NAME; the assets
// come from LH_BENCH_ASSETS when it is set.
inline Options SessionOptions(const Session& s, const std::string& name, bool window) {
    Options o;
    o.headless = !window;
    o.hasSeed = true;
    o.seed = static_cast<uint64_t>(s.seed);
    o.lang = "zh";
    o.seconds = s.seconds;
    o.dataDir = "/tmp/lh-" + name;
    std::filesystem::remove_all(o.dataDir);  // the scripts expect a fresh data folder
    o.startScene = s.start;
    if (*s.script) o.scriptFile = std::string(LH_BENCH_SOURCE_DIR) + "/scripts/" + s.script;
    if (const char* dir = std::getenv("LH_BENCH_ASSETS")) o.assetDir = dir;
    return o;
}

}  // namespace lh::bench
