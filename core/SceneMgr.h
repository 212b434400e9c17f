#pragma once
// The scene router, reached through SingletonNormal<SceneMgr>::Instance(): remembers the target, shows
// the loading scene "SceneLoading" (which loads the target), turns the screen landscape and drops every
// pending delayed action.
#include <string>

namespace lh {

class SceneMgr {
public:
    // The scene to load next; empty until the first routed change, then the last target.
    std::string SceneName;

    void LoadNextScene(const std::string& sceneName);
};

}  // namespace lh
