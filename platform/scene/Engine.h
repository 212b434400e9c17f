#pragma once
// The engine: owns every scene object and runs the frame loop in its fixed order:
// input poll -> Start -> fixed steps (FixedUpdate, physics, contact callbacks) -> Update ->
// routines and delayed calls -> tweens -> LateUpdate -> destroys -> a requested scene load -> render.
//
// The start pass also starts what start hooks make or enable (instantiated templates, activated
// objects), round after round, before the fixed steps; after kMaxStartRounds rounds it logs a warning
// and leaves the newest for the next frame. An exception out of any hook or callback of a behaviour
// is logged as "exception in HOOK of TYPE on OBJECT: MESSAGE" and disables that behaviour; the frame
// goes on. Destroying n objects in a frame costs time in proportion to n.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace lh {

// Phases other layers hook into.
enum class Phase {
    Input,        // fill the input snapshot (the engine's own input poll runs first)
    PhysicsStep,  // once per fixed step, after FixedUpdate (physics steps and sends its callbacks)
    Tweens,       // after routines and delayed calls
    PreDestroy,   // after LateUpdate, before pending destroys
    EndOfFrame,   // after destroys and a scene load
    Render,       // draw the frame
};

class Engine {
public:
    struct Config {
        bool headless = true;
        double fixedFrame = 1.0 / 60.0;  // headless frame length
    };
    Engine() : Engine(Config{}) {}
    explicit Engine(Config cfg);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    static Engine& Get();
    const Config& config() const { return cfg_; }

    // Runs one frame of `unscaledDt` seconds (headless: the fixed frame).
    void Frame(double unscaledDt);
    void Frame() { Frame(cfg_.fixedFrame); }
    int64_t FrameIndex() const { return frameIndex_; }
    // Bumped whenever an object or component is freed (caches of raw pointers check it).
    uint64_t DestroyGeneration() const { return destroyGeneration_; }

    // Hooks into a phase; returns an id for RemoveHook. Hooks run in the order they were added.
    int AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent);
    void RequestDestroy(Object* target, bool isObject, float delay);
    void DestroyNow(GameObject* go);
    void Keep(GameObject* go);
    const std::vector<GameObject*>& Roots() const { return roots_; }
    const std::vector<GameObject*>& KeptRoots() const { return keptRoots_; }
    size_t ObjectCount() const { return objects_.size(); }
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    // Build scopes delay Awake/OnEnable of everything created inside them until the scope ends,
    // so builders can set scene settings first (scene builders and template factories use them).
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }
    // The scene generation of newly created objects.
    uint64_t CurrentSceneId() const { return sceneId_; }

    // Routines and delayed calls.
    RoutineId StartRoutine(Behaviour* owner, Routine r);
    void StopRoutine(Behaviour* owner, RoutineId id);
    void StopRoutines(Behaviour* owner);
    int RoutineCount(const Behaviour* owner) const;
    int RoutineCount() const { return static_cast<int>(routines_.size()); }
    void AddInvoke(Behaviour* owner, const std::string& name, double delay, double rate,
                   std::function<void()> fn);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;
    int InvokeCount() const { return static_cast<int>(invokes_.size()); }

    // Scene loading (see SceneManager for the public face).
    void ReplaceScene(const std::string& name, const std::function<void()>& builder);
    uint64_t NewSceneId() { return ++sceneCounter_; }

    // Behaviour registry (engine internal, used by GameObject/Behaviour).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    // Whether b is a behaviour the engine holds (a linear search: for error paths only).
    bool IsRegistered(const Behaviour* b) const;
    void AfterBuildActivate(GameObject* go);
    // A behaviour became enabled in an active object; during the start pass, one the pass may already
    // have gone by makes it look again.
    void NoteEnabled(const Behaviour* b) {
        if (b->slot_ < startScanEnd_ && !b->started_) startRescan_ = true;
    }
    // The start pass repeats while start hooks make or enable behaviours, at most this many rounds.
    static constexpr int kMaxStartRounds = 64;

private:
    struct RoutineEntry {
        Behaviour* owner;
        std::shared_ptr<LifeToken> life;
        RoutineId id;
        Routine::Handle h;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::shared_ptr<LifeToken> life;
        std::string name;
        double due;
        double rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Object* target;
        std::shared_ptr<LifeToken> life;
        bool isObject;
        double due;
    };
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    // Hooks are called in place: the deque keeps a running hook where it is while others are added,
    // and one removed while it runs is let go after its call.

    void RunHooks(Phase phase);
    void StartPass();
    void RoutinePass();
    void InvokePass();
    void DestroyPass(bool all);
    void DestroyTree(GameObject* go);
    void MarkTree(GameObject* go, std::vector<GameObject*>& doomed);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& doomed);
    void Free(std::vector<GameObject*>& doomed);
    void DestroyComponent(Component* c);
    void CompactBehaviours();
    template <typename F>
    void ForEachStarted(const char* hook, F&& f);
    void InvokeFailed(size_t index, std::string_view what) noexcept;

    Config cfg_;
    static inline Engine* current_ = nullptr;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> keptRoots_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursDirty_ = false;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingDestroy> destroys_;
    std::deque<Hook> hooks_;
    int runningHook_ = 0;  // the id of the hook being called (0: none)
    bool runningRemoved_ = false;
    std::vector<GameObject*> buildQueue_;
    int buildDepth_ = 0;
    int nextHookId_ = 1;
    RoutineId nextRoutineId_ = 1;
    uint64_t nextObjectId_ = 1;
    uint64_t sceneId_ = 1;
    uint64_t sceneCounter_ = 1;
    int64_t frameIndex_ = 0;
    uint64_t destroyGeneration_ = 0;
    double fixedAccumulator_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    bool inFrame_ = false;
    size_t startScanEnd_ = 0;  // during the start pass: the end of the range being looked at
    bool startRescan_ = false;
};

// RAII build scope.
struct BuildScope {
    BuildScope() { Engine::Get().BeginBuild(); }
    ~BuildScope() { Engine::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace lh
