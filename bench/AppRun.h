#pragma once
// For the benchmarks that run the whole program headless: boot it as the game starts, with a fixed seed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/automation/Runner.h"

namespace lh::bench {

// A headless run of `seconds` from `startScene` (empty: the game's first scene), driven by `script`
// (empty: none), with random numbers from `seed`, keeping its data in /tmp/lh-NAME-bench. The assets
// come from LH_BENCH_ASSETS when it is set. Returns the runner with its first scene started, or null
// when it cannot boot.
inline std::unique_ptr<Runner> BootHeadless(const std::string& name, const std::string& startScene,
                                            double seconds, const std::string& script, uint64_t seed = 1) {
    Options o;
    o.headless = true;
    o.hasSeed = true;
    o.seed = seed;
    o.lang = "zh";
    o.seconds = seconds;
    o.dataDir = "/tmp/lh-" + name + "-bench";
    o.startScene = startScene;
    if (!script.empty()) {
        o.scriptFile = "/tmp/lh-" + name + "-bench.script";
        std::ofstream(o.scriptFile) << script;
    }
    if (const char* dir = std::getenv("LH_BENCH_ASSETS")) o.assetDir = dir;
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    auto runner = std::make_unique<Runner>(o);
    InstallAppHooks(*runner);
    std::string err;
    if (runner->Boot(err) != 0) {
        std::fprintf(stderr, "boot failed: %s\n", err.c_str());
        return nullptr;
    }
    runner->StartFirstScene();
    return runner;
}

}  // namespace lh::bench
