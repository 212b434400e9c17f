#include "platform/scene/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace lh {

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
struct State {
    std::string active;
    std::string pendingDirect;
    bool hasPendingDirect = false;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    std::map<int, std::function<void(const std::string&, const std::string&)>> listeners;
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Registry()[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) {
    return Registry().count(name) > 0;
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' does not exist; nothing is loaded");
        return;
    }
    S().pendingDirect = name;
    S().hasPendingDirect = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' does not exist; nothing is loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    S().async.push_back(op);
    return op;
}

bool SceneManager::StartFirstScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' does not exist; nothing is loaded");
        return false;
    }
    Replace(name, "start");
    return true;
}

const std::string& SceneManager::GetActiveSceneName() {
    return S().active;
}

std::string SceneManager::HeldBackSceneName() {
    for (const auto& op : S().async)
        if (!op->cancelled_ && !op->done_ && !op->allowSceneActivation) return op->name_;
    return {};
}

void SceneManager::Replace(const std::string& name, const std::string& how) {
    auto& s = S();
    s.active = name;
    Trace::Emit("scene", {{"name", name}, {"how", how}});
    Builder b = Registry()[name];
    // Every scene brings its own camera: it starts from the defaults and its builder sets what it needs.
    Camera::main().Reset();
    Engine::Get().ReplaceScene(name, b);
    // Pictures of the scene before that the new one does not use are let go.
    Sprites::DropUnused();
    auto copy = s.listeners;
    for (auto& [id, fn] : copy) fn(name, how);
}

void SceneManager::ProcessEndOfFrame() {
    auto& s = S();
    if (s.hasPendingDirect) {
        std::string name = s.pendingDirect;
        s.hasPendingDirect = false;
        // A direct load replaces whatever was loading in the background.
        for (auto& op : s.async) op->cancelled_ = true;
        s.async.clear();
        Replace(name, "direct");
        return;
    }
    std::vector<std::shared_ptr<AsyncOperation>> keep;
    std::shared_ptr<AsyncOperation> activate;
    for (auto& op : s.async) {
        if (op->cancelled_ || op->done_) continue;
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;
            keep.push_back(op);
            continue;
        }
        if (op->allowSceneActivation && !activate) {
            activate = op;
            continue;
        }
        keep.push_back(op);
    }
    s.async = keep;
    if (activate) {
        for (auto& op : s.async) op->cancelled_ = true;
        s.async.clear();
        activate->progress_ = 1.0f;
        activate->done_ = true;
        Replace(activate->name_, "activate");
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.active.clear();
    s.pendingDirect.clear();
    s.hasPendingDirect = false;
    s.async.clear();
    s.listeners.clear();
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&, const std::string&)> fn) {
    int id = S().nextId++;
    S().listeners.emplace(id, std::move(fn));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    S().listeners.erase(id);
}

}  // namespace lh
