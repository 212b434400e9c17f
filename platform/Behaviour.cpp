/*
 * Turns changes of the enabled flag and of the object's active state into paired OnEnable and
 * OnDisable calls, with Awake run once beforehand. enableCalled_ remembers which of the pair ran
 * last, so a repeated notice does nothing. Routines and delayed calls are kept by the engine, with
 * this component as their owner.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace lh {

Behaviour::~Behaviour() {
    if (Engine* e = Engine::Current()) {
        e->StopRoutines(this);
        e->CancelInvokes(this, nullptr);
        e->UnregisterBehaviour(this);
    }
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!go_ || !go_->activeInHierarchy() || destroyed_) return;
    // Before Awake only the flag is stored; SetEffective reads it when the object is woken.
    if (e && awoken_ && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!e && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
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
            Awake();
        }
        // Tested after Awake, which may itself have disabled the component or deactivated its
        // object.
        if (enabled_ && !enableCalled_ && go_->activeInHierarchy() && !destroyed_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::OnActiveChanged(bool activeInHierarchy) {
    Engine& e = Engine::Get();
    if (!activeInHierarchy) {
        // Deactivating ends the routines for good, while delayed calls stay queued and still fire.
        // Clearing only the enabled flag leaves both running.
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
    // Runs a copy, so the handler may replace its own entry in exposed_ while it is being
    // executed.
    auto fn = it->second;
    fn(arg);
    return true;
}

}  // namespace lh
