#include "platform/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "platform/base/Profiler.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"

namespace lh {

namespace {

// The running tweens: their step state in one array, walked in order by the pass, and beside it the
// tweens themselves (owned here while they run).
struct State {
    Engine* engine = nullptr;
    std::weak_ptr<void> hookAlive;  // expires when the engine drops the hook
    std::vector<TweenState> slots;
    std::vector<TweenPtr> owners;
};

// How many tweens ahead the pass asks for the memory it will touch.
constexpr size_t kLookAhead = 8;

State& S() {
    static State s;
    return s;
}

}  // namespace

// Held by the engine's hook: when the engine ends (or drops the hook), its tweens go with it.
struct Tweens::HookGuard {
    ~HookGuard() { Drop(); }
};

void Tweens::Drop() {
    auto& s = S();
    for (auto& h : s.slots) h.active = false;
    Compact(0);
    s.engine = nullptr;
}

TweenState& Tweens::At(int slot) {
    return S().slots[static_cast<size_t>(slot)];
}

void Tweens::Add(const TweenPtr& t) {
    auto& s = S();
    Engine& e = Engine::Get();
    if (s.engine != &e || s.hookAlive.expired()) {
        Drop();
        auto guard = std::make_shared<HookGuard>();
        s.hookAlive = guard;
        s.engine = &e;
        e.AddHook(Phase::Tweens, [guard] {
            ProfileScope prof(ProfSystem::Animation);
            Tweens::Pass();
        });
    }
    t->slot_ = static_cast<int>(s.slots.size());
    s.slots.push_back(t->own_);
    s.owners.push_back(t);
}

void Tweens::Pass() {
    auto& s = S();
    if (!s.engine) return;
    const int64_t frame = s.engine->FrameIndex();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    // Tweens made during the pass are appended; they first move in the next frame. The user's code
    // called from here may append to the arrays, so an entry is looked up again after each call.
    // A tween found dead (or dying here) is dropped from the arrays after the pass; one killed after
    // its turn is found in the next pass.
    const size_t n = s.slots.size();
    size_t firstDead = n;
    for (size_t i = 0; i < n; ++i) {
        // The targets' life tokens and transforms lie all over the heap: ask for them ahead.
        if (i + kLookAhead < n) {
            const TweenState& ahead = s.slots[i + kLookAhead];
            __builtin_prefetch(ahead.life);
            __builtin_prefetch(ahead.applyTarget, 1);
        }
        TweenState& h = s.slots[i];
        if (!h.active) {
            firstDead = std::min(firstDead, i);
            continue;
        }
        if (h.paused || h.bornFrame == frame) continue;
        if (h.life && !h.life->alive) {
            h.active = false;
            firstDead = std::min(firstDead, i);
            continue;
        }
        h.elapsed += h.unscaled ? udt : dt;
        if (h.elapsed < h.delay - 1e-9) continue;
        // The common case, a plain start-to-end tween in the middle of a loop, is stepped here; the
        // rest (the first step, punches and shakes, update callbacks, the end) by the tween itself.
        if (h.captured && h.shape == TweenState::Shape::To && !h.hasOnUpdate && h.apply) {
            const TweenState::Where w = h.Locate(h.elapsed - h.delay);
            if (!w.finished) {
                h.completedLoops = w.loop;
                h.apply(h.applyTarget, h.ValueAt(w.loop, h.Eased(w.loop, w.s)));
                continue;
            }
        }
        Tween* t = s.owners[i].get();
        t->Goto(s.slots[i].elapsed);
        if (!s.slots[i].active) firstDead = std::min(firstDead, i);
    }
    if (firstDead < n) Compact(firstDead);
}

void Tweens::Compact(size_t from) {
    auto& s = S();
    size_t w = from;
    while (w < s.slots.size() && s.slots[w].active) ++w;
    if (w == s.slots.size()) return;
    std::vector<TweenPtr> dead;  // released after the arrays are whole again
    for (size_t r = w; r < s.slots.size(); ++r) {
        Tween* t = s.owners[r].get();
        if (!s.slots[r].active) {
            t->own_ = s.slots[r];
            t->slot_ = -1;
            dead.push_back(std::move(s.owners[r]));
            continue;
        }
        s.slots[w] = s.slots[r];
        s.owners[w] = std::move(s.owners[r]);
        t->slot_ = static_cast<int>(w);
        ++w;
    }
    s.slots.resize(w);
    s.owners.resize(w);
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    std::vector<TweenPtr> hit;
    for (auto& t : S().owners)
        if (t->IsActive() && t->key_ == target) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int Tweens::KillAll(bool complete) {
    std::vector<TweenPtr> hit;
    for (auto& t : S().owners)
        if (t->IsActive()) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : S().owners)
        if (t->IsActive() && t->TargetAlive()) ++n;
    return n;
}

bool Tweens::IsTweening(const void* target) {
    for (auto& t : S().owners)
        if (t->IsActive() && t->key_ == target && t->TargetAlive()) return true;
    return false;
}

}  // namespace lh
