#pragma once
// Shared by the hub's scenario tests: a story-like scene holding the shared in-game templates, and
// small readers of the router and the trace.
#include <string>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestApp.h"

namespace lh::test {

inline SceneMgr& Router() {
    return *SingletonNormal<SceneMgr>::Instance();
}

// A scene laid out as the story scenes are: pause menu, comic player, tip overlay and hint finger.
inline void BuildStoryStandIn() {
    for (const char* name : {"GameUI", "GameEnd", "GameTips", "FingerTips"}) Prefabs::Get(name).Instantiate();
}

inline int Routed(const TestApp& app, const std::string& scene) {
    return static_cast<int>(
        app.TraceWith({"\"ev\":\"scene\"", "\"name\":\"" + scene + "\"", "\"how\":\"router\""}).size());
}

inline int Sounds(const TestApp& app, const std::string& channel, const std::string& name) {
    return static_cast<int>(
        app.TraceWith({"\"ev\":\"sound\"", "\"channel\":\"" + channel + "\"", "\"name\":\"" + name + "\""})
            .size());
}

// A fresh run: the app's start-up hooks, and no router target left from an earlier test.
inline TestApp::Config FreshRun(uint64_t seed = 1) {
    Router().SceneName.clear();
    TestApp::Config c;
    c.seed = seed;
    return c;
}

}  // namespace lh::test
