#include "platform/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace lh {

namespace {

struct State {
    Engine* engine = nullptr;
    std::weak_ptr<void> hookAlive;  // expires when the engine drops the hook
    std::vector<TweenPtr> live;
};

State& S() {
    static State s;
    return s;
}

void Drop() {
    auto& s = S();
    std::vector<TweenPtr> old;
    old.swap(s.live);
    for (auto& t : old) t->Kill(false);
    s.engine = nullptr;
}

// Held by the engine's hook: when the engine ends (or drops the hook), its tweens go with it.
struct HookGuard {
    ~HookGuard() { Drop(); }
};

}  // namespace

void Tweens::Add(const TweenPtr& t) {
    auto& s = S();
    Engine& e = Engine::Get();
    if (s.engine != &e || s.hookAlive.expired()) {
        Drop();
        auto guard = std::make_shared<HookGuard>();
        s.hookAlive = guard;
        s.engine = &e;
        e.AddHook(Phase::Tweens, [guard] { Tweens::Pass(); });
    }
    s.live.push_back(t);
}

void Tweens::Pass() {
    auto& s = S();
    if (!s.engine) return;
    const int64_t frame = s.engine->FrameIndex();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    // Tweens made during the pass are appended; they first move in the next frame.
    const size_t n = s.live.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = s.live[i].get();
        if (!t->active_ || t->bornFrame_ == frame) continue;
        t->Advance(t->unscaled_ ? udt : dt);
    }
    std::erase_if(s.live, [](const TweenPtr& t) { return !t->active_; });
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    std::vector<TweenPtr> hit;
    for (auto& t : S().live)
        if (t->active_ && t->key_ == target) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int Tweens::KillAll(bool complete) {
    std::vector<TweenPtr> hit;
    for (auto& t : S().live)
        if (t->active_) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : S().live)
        if (t->active_ && t->TargetAlive()) ++n;
    return n;
}

bool Tweens::IsTweening(const void* target) {
    for (auto& t : S().live)
        if (t->active_ && t->key_ == target && t->TargetAlive()) return true;
    return false;
}

}  // namespace lh
