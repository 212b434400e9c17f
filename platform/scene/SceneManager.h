#pragma once
// Named scenes built in code by registered builders; direct loads and held-back background loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lh {

// A background load. Ready (progress 0.9) at the end of the frame it was started in; it replaces the
// current scene at the end of the first frame in which activation is allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Registers a scene builder (usually from a static registrar at start-up).
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();

    // Replaces the current scene at the end of this frame. Unknown names log an error and do nothing.
    static void LoadScene(const std::string& name);
    // Starts a background load; nullptr (with an error logged) for unknown names.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the first scene of a run at once.
    static bool StartFirstScene(const std::string& name);

    static const std::string& GetActiveSceneName();
    // The scene a background load holds back (ready, activation not yet allowed), or "".
    static std::string HeldBackSceneName();
    // Called by the engine after the destroy pass.
    static void ProcessEndOfFrame();
    static void Reset();

    // Listeners told after a scene has been built (name, how: start/direct/activate).
    static int AddLoadedListener(std::function<void(const std::string&, const std::string&)> fn);
    static void RemoveLoadedListener(int id);

private:
    static void Replace(const std::string& name, const std::string& how);
};

// Registers a scene builder from a static object: static SceneRegistrar reg("投篮游戏", &BuildShooting);
struct SceneRegistrar {
    SceneRegistrar(const std::string& name, SceneManager::Builder b) {
        SceneManager::RegisterScene(name, std::move(b));
    }
};

}  // namespace lh
