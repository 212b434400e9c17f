/*
 * Runs the frame: input hooks, starts, fixed steps, updates, routines, delayed calls, destruction
 * and rendering, in a fixed order. Behaviours, hooks, routines and delayed calls sit in lists that
 * game code may change while they are walked. Removal therefore mostly marks an entry, and a later
 * sweep takes it out; the passes go by index and bound what they visit. Routines and delayed calls
 * also hold their owner's life token, so entries of a dead behaviour are skipped without touching
 * it.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/base/Trace.h"
#include "platform/scene/SceneManager.h"

namespace lh {

// The clock lives in static members of Time, so a new engine sets it back; otherwise it would go
// on from the previous engine's time.
Engine::Engine(Config cfg) : cfg_(cfg) {
    if (current_) {
        std::fprintf(stderr, "only one engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    Time::delta_ = 0;
    Time::unscaledDelta_ = 0;
    Time::timeScale_ = 1;
    Time::time_ = 0;
    Time::unscaledTime_ = 0;
    Time::frameCount_ = 0;
    Time::inFixed_ = false;
    Trace::SetClock(0, 0);
    SceneManager::Reset();
}

Engine::~Engine() {
    // Tear down every object; hooks still run so handles and services see a clean end.
    DestroyPass(true);
    std::vector<GameObject*> doomed;
    for (const auto& list : {roots_, keptRoots_})
        for (GameObject* g : list) MarkTree(g, doomed);
    Free(doomed);
    roots_.clear();
    keptRoots_.clear();
    for (auto& r : routines_)
        if (r.h) Routine::DestroyChain(r.h);
    routines_.clear();
    invokes_.clear();
    hooks_.clear();
    SceneManager::Reset();
    // Cleared last, because code run by the teardown above may still call Get(), which aborts
    // without an engine.
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) {
        std::fprintf(stderr, "no engine: create an lh::Engine first\n");
        std::abort();
    }
    return *current_;
}

// Hooks of a phase run in the order they were added. One added by a running hook for the same
// phase still runs in that pass, as RunHooks reads the list's size on each turn.
int Engine::AddHook(Phase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

// Only empties the function; Frame erases the entry when no hook is running. A hook that removes
// itself is just noted, since emptying its function now would destroy the code being run.
void Engine::RemoveHook(int id) {
    for (auto& h : hooks_) {
        if (h.id != id) continue;
        if (id == runningHook_)
            runningRemoved_ = true;
        else
            h.fn = nullptr;
    }
}

void Engine::RunHooks(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];  // stays in place while hooks are added
        if (h.phase != phase || !h.fn) continue;
        // The destructor does the clean-up, so it happens even when the hook throws. The outer
        // values are put back for the case where a hook itself leads to another RunHooks.
        struct Running {
            Engine& e;
            Hook& h;
            int outer;
            bool outerRemoved;
            ~Running() {
                if (e.runningRemoved_) h.fn = nullptr;
                e.runningHook_ = outer;
                e.runningRemoved_ = outerRemoved;
            }
        } running{*this, h, runningHook_, runningRemoved_};
        runningHook_ = h.id;
        runningRemoved_ = false;
        h.fn();
    }
}

// ---- routines ----

RoutineId Engine::StartRoutine(Behaviour* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    // Listed before its first step, so that the routine can already be counted or stopped while
    // that step runs.
    routines_.push_back({owner, owner->Life(), id, h});
    size_t index = routines_.size() - 1;
    Routine::Step(h);
    // The vector may have grown while the routine ran; find the entry again by id.
    if (index >= routines_.size() || routines_[index].id != id) {
        for (size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].id == id) index = i;
    }
    // A routine that finished in its first step is freed here, and the empty entry waits for the
    // next sweep. The caller still gets an id; stopping it does nothing.
    if (index < routines_.size() && routines_[index].id == id && routines_[index].h &&
        routines_[index].h.promise().done) {
        routines_[index].h.destroy();
        routines_[index].h = {};
    }
    return id;
}

void Engine::StopRoutine(Behaviour* owner, RoutineId id) {
    for (auto& r : routines_)
        if (r.owner == owner && r.id == id && r.h) r.owner = nullptr;  // dropped in the next sweep
}

// Clearing the owner is enough: RoutinePass skips the entry and frees it in its sweep. Destroying
// it here could free the very routine that is making this call.
void Engine::StopRoutines(Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.owner = nullptr;
}

int Engine::RoutineCount(const Behaviour* owner) const {
    int n = 0;
    for (auto& r : routines_)
        if (r.owner == owner && r.h && r.life->alive && !r.h.promise().done) ++n;
    return n;
}

void Engine::RoutinePass() {
    const double t = scaledTime_;
    const double rt = Time::unscaledTime_;
    const int64_t f = frameIndex_;
    // Routines started during the pass have already taken their first step in StartRoutine, so
    // they are not ticked until the next pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.h || !e.owner || !e.life->alive) continue;
        // Copied because a tick may start routines and make the vector move; e must not be used
        // after it.
        Routine::Handle h = e.h;
        bool done = Routine::Tick(h, t, rt, f);
        if (done) {
            RoutineEntry& again = routines_[i];  // may have moved
            if (again.h == h) {
                Routine::DestroyChain(h);
                again.h = {};
            }
        }
    }
    // Sweep finished and stopped routines.
    size_t w = 0;
    // Closes the gaps in place and keeps the order: with the second of three entries stopped, the
    // third moves to index 1 and the size becomes 2.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        bool keep = e.h && e.owner && e.life->alive;
        if (!keep) {
            if (e.h) Routine::DestroyChain(e.h);
            continue;
        }
        if (w != i) routines_[w] = std::move(e);
        ++w;
    }
    routines_.resize(w);
}

// ---- delayed calls ----

void Engine::AddInvoke(Behaviour* owner, const std::string& name, double delay, double rate,
                       std::function<void()> fn) {
    // The due time is on the scaled clock, so a pause holds the call back. A negative delay counts
    // as zero, and a negative rate is kept as it is, the mark of a single call.
    invokes_.push_back({owner, owner->Life(), name, scaledTime_ + ExactSeconds(std::max(0.0, delay)),
                        rate < 0 ? rate : ExactSeconds(rate), std::move(fn)});
}

void Engine::CancelInvokes(Behaviour* owner, const std::string* name) {
    // Marked rather than erased, so a call that cancels others does not shift the entries
    // InvokePass is walking.
    for (auto& e : invokes_)
        if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string& name) const {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled && e.name == name && e.life->alive) return true;
    return false;
}

void Engine::InvokePass() {
    // Calls added by a call wait for the next frame even with no delay; one that adds itself again
    // cannot hold up the pass.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].life->alive) continue;
        // The small tolerance keeps a call from slipping a frame when the summed frame times fall
        // a rounding error short of its due time.
        if (scaledTime_ + 1e-9 < invokes_[i].due) continue;
        // A copy, as the call may add entries and move the vector that holds the original.
        std::function<void()> fn = invokes_[i].fn;
        if (invokes_[i].rate < 0) {
            // Done before the call, so IsInvoking no longer counts this entry while it runs, and
            // the name can be used anew from inside.
            invokes_[i].cancelled = true;
        } else {
            // Counted from the previous due time, so lateness does not add up: due at 1.0 with a
            // rate of 0.5 and run at 1.02, it is next due at 1.5. An entry runs at most once a
            // frame, however far behind it is. A rate of 0 moves on by a millionth, which makes it
            // due again in the next frame as long as scaled time advances.
            invokes_[i].due += invokes_[i].rate > 0 ? invokes_[i].rate : 1e-6;
        }
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            InvokeFailed(i, e.what());
        } catch (...) {
            InvokeFailed(i, "unknown exception");
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.life->alive; }),
                   invokes_.end());
}

// A call that failed is not repeated, and its behaviour is disabled.
void Engine::InvokeFailed(size_t index, std::string_view what) noexcept {
    try {
        InvokeEntry& e = invokes_[index];
        e.cancelled = true;
        Behaviour* owner = e.life->alive ? e.owner : nullptr;
        Behaviour::HookFailed(owner, "the delayed call " + e.name, what);
    } catch (...) {
        // The frame goes on.
    }
}

// ---- frame ----

// Calls one hook of every started, enabled behaviour of an active object, in registration order.
// One that throws is logged and disabled, and the loop resumes after it: the guard sits outside the
// loop, which stays as tight as without it.
template <typename F>
void Engine::ForEachStarted(const char* hook, F&& f) {
    // Behaviours registered by a hook lie beyond n and are first visited by a later loop. The list
    // is read by index each time because it may grow meanwhile.
    const size_t n = behaviours_.size();
    size_t i = 0;
    for (;;) {
        try {
            for (; i < n; ++i) {
                Behaviour* b = behaviours_[i];
                if (!b || b->destroyed_ || !b->enabled_ || !b->started_ || !b->go_->activeInHierarchy_)
                    continue;
                f(b);
            }
            return;
        } catch (const std::exception& e) {
            Behaviour::HookFailed(behaviours_[i], hook, e.what());  // null when the hook destroyed it
        } catch (...) {
            Behaviour::HookFailed(behaviours_[i], hook, "unknown exception");
        }
        ++i;
    }
}

// Starts every behaviour that is ready, in registration order. Behaviours that start hooks (or the
// Awake and OnEnable hooks those run) make or enable are started in the same pass, round after
// round, so no fixed step ever sees an object that its own Start has not yet placed.
void Engine::StartPass() {
    size_t from = 0;
    std::string lastStarted;
    for (int round = 1;; ++round) {
        // Each round covers what existed when it began. With 10 behaviours of which one makes 2
        // more in its Start, the first round takes indices 0 to 9 and the second 10 and 11.
        const size_t to = behaviours_.size();
        startScanEnd_ = to;
        startRescan_ = false;
        for (size_t i = from; i < to; ++i) {
            Behaviour* b = behaviours_[i];
            if (!b || b->destroyed_ || b->started_ || !b->awoken_) continue;
            if (!b->enabled_ || !b->go_->activeInHierarchy_) continue;
            // Set before the hook, so Start runs once even if it throws or leads to another scan.
            b->started_ = true;
            // The name is only needed for the warning below, so it is built in the last round
            // alone.
            if (round == kMaxStartRounds) lastStarted = b->TypeName() + " on " + b->go_->name();
            Behaviour::RunHook(b, "Start", [b] { b->Start(); });
        }
        const bool more = behaviours_.size() > to || startRescan_;
        if (!more) break;
        if (round == kMaxStartRounds) {
            Log::Warning("start hooks went on making behaviours for " + std::to_string(kMaxStartRounds) +
                         " rounds (last started: " + lastStarted + "); the newest start in the next frame");
            break;
        }
        // A behaviour the pass had gone by was enabled: look at all again (rare); else at the new ones.
        from = startRescan_ ? 0 : to;
    }
    startScanEnd_ = 0;
    startRescan_ = false;
}

void Engine::Frame(double unscaledDt) {
    if (cfg_.headless) unscaledDt = cfg_.fixedFrame;
    // Bounds the work after a long stall: at a step of 0.02 and a time scale of 1, a frame adds at
    // most 5 fixed steps.
    if (unscaledDt > 0.1) unscaledDt = 0.1;
    if (unscaledDt < 0) unscaledDt = 0;
    inFrame_ = true;
    Time::frameCount_ = frameIndex_;
    Time::time_ = scaledTime_;
    // Headless time is a product, not a running sum, so rounding errors do not pile up over a long
    // run.
    Time::unscaledTime_ = cfg_.headless ? static_cast<double>(frameIndex_) * cfg_.fixedFrame : unscaledTime_;
    Time::unscaledDelta_ = static_cast<float>(unscaledDt);
    Time::delta_ = static_cast<float>(unscaledDt * Time::timeScale_);
    Trace::SetClock(Time::unscaledTime_, frameIndex_);

    RunHooks(Phase::Input);
    StartPass();

    fixedAccumulator_ += unscaledDt * Time::timeScale_;
    const double step = Time::fixedDelta_;
    // With 0.05 gathered and a step of 0.02, two steps run and 0.01 stays for the next frame. The
    // tolerance lets a step run when rounding leaves the sum a hair short.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        Time::inFixed_ = true;
        Time::delta_ = static_cast<float>(step);
        ForEachStarted("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(Phase::PhysicsStep);
        Time::inFixed_ = false;
        // A fixed step may have paused the game; the time still gathered is dropped so that no
        // further step runs.
        if (Time::timeScale_ <= 0) {
            fixedAccumulator_ = 0;
            break;
        }
    }
    // Worked out again because the fixed steps left their own step length here and may have
    // changed the time scale.
    Time::delta_ = static_cast<float>(unscaledDt * Time::timeScale_);

    ForEachStarted("Update", [](Behaviour* b) { b->Update(); });
    RoutinePass();
    InvokePass();
    RunHooks(Phase::Tweens);
    ForEachStarted("LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    RunHooks(Phase::PreDestroy);
    DestroyPass(false);
    SceneManager::ProcessEndOfFrame();
    // A second pass, so that objects given up for destruction during the scene manager's step are
    // gone before the end-of-frame hooks and the rendering.
    DestroyPass(false);
    RunHooks(Phase::EndOfFrame);
    CompactBehaviours();
    // Erasing moves the entries, so it happens here, between two RunHooks calls and not inside
    // one.
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }),
                 hooks_.end());
    RunHooks(Phase::Render);

    // The clocks advance after the work, so the whole frame sees its starting time and the first
    // frame runs at 0. The time scale is the one in force now, including a change made during the
    // frame.
    scaledTime_ += unscaledDt * Time::timeScale_;
    unscaledTime_ += unscaledDt;
    ++frameIndex_;
    inFrame_ = false;
}

}  // namespace lh
