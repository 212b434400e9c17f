/*
 * Carries a behaviour through its life: awoken once, then enabled and disabled as its own flag and
 * its object's activity change. SetEnabled and OnActiveChanged are the two ways in, and
 * enableCalled_ keeps OnEnable and OnDisable in strict alternation whichever of them acts.
 * Routines and delayed calls are passed on to the engine, which keeps them. Exceptions from hooks
 * and exposed calls end in HookFailed, which logs them and disables the behaviour.
 */
#include "platform/scene/Behaviour.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace lh {

// Routines and delayed calls of this behaviour hold its life token, which dies with it: the engine
// skips and sweeps them, so freeing a behaviour costs nothing in proportion to their number.
Behaviour::~Behaviour() {
    if (Engine* e = Engine::Current()) e->UnregisterBehaviour(this);
}

// On an inactive object only the flag changes; SetEffective reads it when the object becomes
// active.
void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!go_ || !go_->activeInHierarchy() || destroyed_) return;
    if (e && awoken_ && !enableCalled_) {
        // Set before the hook runs, so an OnEnable that disables its own behaviour gets the
        // matching OnDisable.
        enableCalled_ = true;
        if (Engine* eng = Engine::Current()) eng->NoteEnabled(this);
        RunHook(this, "OnEnable", [this] { OnEnable(); });
    } else if (!e && enableCalled_) {
        enableCalled_ = false;
        RunHook(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && go_ && go_->activeInHierarchy();
}

void Behaviour::SetEffective(bool on) {
    if (destroyed_) return;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            RunHook(this, "Awake", [this] { Awake(); });
        }
        // Tested after Awake, which may itself have disabled the behaviour or deactivated or
        // destroyed its object.
        if (enabled_ && !enableCalled_ && go_->activeInHierarchy() && !destroyed_) {
            enableCalled_ = true;
            if (Engine* e = Engine::Current()) e->NoteEnabled(this);
            RunHook(this, "OnEnable", [this] { OnEnable(); });
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        RunHook(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::OnActiveChanged(bool activeInHierarchy) {
    Engine& e = Engine::Get();
    if (!activeInHierarchy) {
        // Routines end before OnDisable runs and do not resume when the object is active again.
        // Delayed calls are left alone.
        e.StopRoutines(this);
        SetEffective(false);
        return;
    }
    if (!awoken_ && e.Building()) return;  // the build scope wakes it at its end
    SetEffective(true);
}

RoutineId Behaviour::StartCoroutine(Routine r) {
    if (!go_ || !go_->activeInHierarchy() || destroyed_) {
        Log::Warning("routine not started: the object " + (go_ ? go_->name() : std::string("?")) +
                     " is inactive");
        return 0;
    }
    return Engine::Get().StartRoutine(this, std::move(r));
}

void Behaviour::StopCoroutine(RoutineId id) {
    Engine::Get().StopRoutine(this, id);
}
void Behaviour::StopAllCoroutines() {
    Engine::Get().StopRoutines(this);
}
int Behaviour::RunningRoutineCount() const {
    return Engine::Get().RoutineCount(this);
}

// The rate of -1 marks a single call: InvokePass drops an entry with a negative rate once it is
// due.
void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, name, delay, -1, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, name, delay, rate, std::move(fn));
}

void Behaviour::CancelInvoke() {
    Engine::Get().CancelInvokes(this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& name) {
    Engine::Get().CancelInvokes(this, &name);
}
bool Behaviour::IsInvoking(const std::string& name) const {
    return Engine::Get().IsInvoking(this, name);
}

void Behaviour::ExposeMethod(const std::string& name, std::function<void(const std::string&)> fn) {
    exposed_[name] = std::move(fn);
}

bool Behaviour::CallExposed(const std::string& name, const std::string& arg) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    // A copy, so a call that exposes another function under its own name does not destroy the one
    // that is running.
    auto fn = it->second;
    try {
        fn(arg);
    } catch (const std::exception& e) {
        HookFailed(this, "the call " + name, e.what());
    } catch (...) {
        HookFailed(this, "the call " + name, "unknown exception");
    }
    // True means that the name was found, even if the call threw.
    return true;
}

void Behaviour::HookFailed(Behaviour* b, std::string_view hook, std::string_view what) noexcept {
    try {
        // Asked of the engine (a search, on this rare path only), so the hooks pay nothing for it.
        Engine* e = Engine::Current();
        // b may already be freed, so nothing is read through it unless the engine still lists it.
        const bool live = b && e && e->IsRegistered(b);
        std::string text = "exception in ";
        text.append(hook);
        text += " of ";
        if (live) {
            text += b->TypeName();
            text += " on ";
            text += b->go_ ? b->go_->name() : std::string("?");
        } else {
            text += "a behaviour it destroyed";
        }
        text += ": ";
        text.append(what);
        Log::Error(text);
        // This may run OnDisable, and a throw there comes back here. The second SetEnabled(false)
        // finds the flag already cleared and returns, so the recursion ends.
        if (live) b->SetEnabled(false);
    } catch (...) {
        // Nothing more can be done safely: the frame goes on.
    }
}

}  // namespace lh
