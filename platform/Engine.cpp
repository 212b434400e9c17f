/*
 * Owns the objects and drives them through a fixed order of phases in Frame: input, Start, fixed
 * steps, Update, routines, delayed calls, tweens, LateUpdate, destruction, scene change,
 * rendering. The callbacks may add, stop or destroy things while a list is being walked, so the
 * walks go by index, and routines, delayed calls, hooks and behaviours are first marked or
 * blanked, then compacted later. Destroy requests wait in destroys_ for the end of the frame,
 * while DestroyNow acts at once.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace lh {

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
    // A copy is walked because each DestroyTree changes roots_.
    auto roots = roots_;
    tearingDown_ = true;
    for (GameObject* g : roots) DestroyTree(g);
    auto kept = keptRoots_;
    for (GameObject* g : kept) DestroyTree(g);
    tearingDown_ = false;
    teardownCursor_ = 0;
    roots_.clear();
    keptRoots_.clear();
    for (auto& r : routines_)
        if (r.h) Routine::DestroyChain(r.h);
    routines_.clear();
    invokes_.clear();
    hooks_.clear();
    SceneManager::Reset();
    // Cleared last: the hooks run above may call Get, which aborts when there is no engine.
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) {
        std::fprintf(stderr, "no engine: create an lh::Engine first\n");
        std::abort();
    }
    return *current_;
}

int Engine::AddHook(Phase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    // Only blanks the function, since erasing would shift the entries under a running RunHooks.
    // Frame drops blanked hooks just before the Render phase.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        // The copy stays valid if the hook adds another one, which can move the vector, or removes
        // itself. A hook added for the phase now running is still reached in this walk.
        auto fn = hooks_[i].fn;
        fn();
    }
}

// ---- objects ----

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* g = owned.get();
    g->id_ = nextObjectId_++;
    g->sceneId_ = sceneId_;
    objects_.emplace(g, std::move(owned));
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        roots_.push_back(g);
    }
    // Inside a build scope the object is queued, and EndBuild wakes its behaviours once the scope
    // closes.
    if (buildDepth_ > 0) buildQueue_.push_back(g);
    return g;
}

void Engine::AddRoot(GameObject* go) {
    if (go->kept_) {
        if (std::find(keptRoots_.begin(), keptRoots_.end(), go) == keptRoots_.end()) keptRoots_.push_back(go);
    } else if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) {
        roots_.push_back(go);
    }
}

void Engine::RemoveRoot(GameObject* go) {
    if (tearingDown_) {
        // Roots go in order while a scene is torn down: blank them (cheaply) and compact afterwards.
        auto it = std::find(roots_.begin() + static_cast<long>(std::min(teardownCursor_, roots_.size())),
                            roots_.end(), go);
        // For roots A, B, C destroyed in order, A's slot is blanked and the cursor moves to 1, so
        // the search for B starts right at B instead of passing over the blanks again.
        if (it != roots_.end()) {
            *it = nullptr;
            while (teardownCursor_ < roots_.size() && !roots_[teardownCursor_]) ++teardownCursor_;
            return;
        }
    }
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    keptRoots_.erase(std::remove(keptRoots_.begin(), keptRoots_.end(), go), keptRoots_.end());
}

void Engine::Keep(GameObject* go) {
    if (go->transform_.parent()) go->transform_.SetParent(nullptr, true);
    // Takes the object off both lists, so keeping it twice still leaves one entry. ReplaceScene
    // tears down roots_ alone, which is why a kept root survives it.
    RemoveRoot(go);
    go->kept_ = true;
    go->sceneId_ = 0;
    keptRoots_.push_back(go);
}

void Engine::RequestDestroy(Object* target, bool isObject, float delay) {
    if (isObject && static_cast<GameObject*>(target)->pendingDestroy_) return;
    // The life token is stored beside the pointer, so a request whose target has gone in the
    // meantime can be dropped without touching the target. The delay runs on scaled time, and a
    // negative one counts as zero.
    destroys_.push_back(
        {target, target->Life(), isObject, scaledTime_ + ExactSeconds(std::max(0.0f, delay))});
}

void Engine::DestroyNow(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    DestroyTree(go);
}

void Engine::DestroyTree(GameObject* go) {
    if (!go->IsAlive() || objects_.find(go) == objects_.end()) return;
    // Collect the subtree, parent first.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        // Marked before any hook runs, so a destroy request for an object of this subtree made
        // from a hook is ignored by RequestDestroy.
        g->pendingDestroy_ = true;
        for (Transform* c : g->transform_.children_) stack.push_back(c->gameObject());
    }
    // Hooks first, while everything is still alive.
    for (GameObject* g : all) {
        // The size is read again on each turn, as a hook may add components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
            if (!b || b->destroyed_) continue;
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                b->OnDisable();
            }
        }
    }
    for (GameObject* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
            if (!b || b->destroyed_) continue;
            // Set before OnDestroy, so a routine started from that hook is refused by
            // StartCoroutine.
            b->destroyed_ = true;
            StopRoutines(b);
            CancelInvokes(b, nullptr);
            // A behaviour that never woke, for instance on an object that was never active, gets
            // no OnDestroy.
            if (b->awoken_) b->OnDestroy();
        }
    }
    // Detach the subtree's root.
    if (Transform* p = go->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go->transform_), sib.end());
        go->transform_.parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }
    ++destroyGeneration_;
    // Free children before parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto found = objects_.find(*it);
        if (found == objects_.end()) continue;
        // Taken out of the map before it is freed, so the map is not in the middle of an erase
        // when the destructors run.
        std::unique_ptr<GameObject> owned = std::move(found->second);
        objects_.erase(found);
        // The children were freed earlier in this reverse walk; clearing the list leaves the
        // parent's destructor no pointers to them.
        owned->transform_.children_.clear();
        owned.reset();
    }
}

void Engine::DestroyPass(bool all) {
    // Hooks may request further destruction, so rounds repeat until one destroys nothing. After 16
    // rounds the remaining requests stay queued for a later pass.
    for (int guard = 0; guard < 16; ++guard) {
        bool any = false;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            if (!d.life->alive) continue;
            // The tolerance absorbs rounding in the summed clock: ten frames of 0.1 add up to
            // 0.9999999999999999, which still meets a due time of 1.
            if (all || d.due <= scaledTime_ + 1e-9)
                due.push_back(d);
            else
                later.push_back(d);
        }
        // Replaced before any hook runs, so new requests collect in destroys_ for the next round
        // while due is walked undisturbed.
        destroys_ = std::move(later);
        for (auto& d : due) {
            // Checked a second time, because an earlier entry of this round may have freed the
            // target, as when a parent and its child are both due.
            if (!d.life->alive) continue;
            any = true;
            if (d.isObject) {
                DestroyTree(static_cast<GameObject*>(d.target));
            } else {
                auto* c = static_cast<Component*>(d.target);
                GameObject* g = c->gameObject();
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    if (b->enableCalled_) {
                        b->enableCalled_ = false;
                        b->OnDisable();
                    }
                    b->destroyed_ = true;
                    StopRoutines(b);
                    CancelInvokes(b, nullptr);
                    if (b->awoken_) b->OnDestroy();
                }
                auto& comps = g->components_;
                ++destroyGeneration_;
                for (size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].get() == c) {
                        std::unique_ptr<Component> owned = std::move(comps[i]);
                        comps.erase(comps.begin() + static_cast<long>(i));
                        owned.reset();
                        break;
                    }
            }
        }
        if (!any) break;
    }
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Nested scopes only count down; the outermost one wakes the queue.
    if (--buildDepth_ > 0) return;
    // Wake everything built in the scope, in creation order.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        GameObject* g = buildQueue_[i];
        // The map is asked first, so a pointer to an object already freed is never followed.
        if (objects_.find(g) == objects_.end() || !g->IsAlive()) continue;
        // An object switched off during the build, such as the second pipe drawing, stays asleep
        // until its first activation calls SetEffective.
        if (!g->activeInHierarchy_) continue;
        for (size_t k = 0; k < g->components_.size(); ++k)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[k].get())) b->SetEffective(true);
    }
    buildQueue_.clear();
}

void Engine::AfterBuildActivate(GameObject* go) {
    if (std::find(buildQueue_.begin(), buildQueue_.end(), go) == buildQueue_.end()) buildQueue_.push_back(go);
}

void Engine::RegisterBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    for (auto& p : behaviours_)
        if (p == b) {
            // Blanked rather than erased, so the indices of a running pass stay valid; Frame
            // compacts the list at its end.
            p = nullptr;
            behavioursDirty_ = true;
            return;
        }
}

void Engine::ReplaceScene(const std::string& /*name*/, const std::function<void()>& builder) {
    // Everything not kept goes, with its hooks. Roots made while tearing down stay.
    auto roots = roots_;
    tearingDown_ = true;
    for (GameObject* g : roots) DestroyTree(g);
    tearingDown_ = false;
    teardownCursor_ = 0;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
    // Changed only after the teardown, so roots made by its hooks carry the old id and those made
    // by the builder the new one.
    sceneId_ = NewSceneId();
    BuildScope scope;
    if (builder) builder();
}

// ---- routines ----

RoutineId Engine::StartRoutine(Behaviour* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    // Listed before the first step, so a routine that stops itself or its owner's routines in that
    // step is found.
    routines_.push_back({owner, owner->Life(), id, h});
    size_t index = routines_.size() - 1;
    // The first step runs inside the caller's call, not in the next RoutinePass.
    Routine::Step(h);
    // The vector may have grown while the routine ran; find the entry again by id.
    if (index >= routines_.size() || routines_[index].id != id) {
        for (size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].id == id) index = i;
    }
    if (index < routines_.size() && routines_[index].id == id && routines_[index].h &&
        routines_[index].h.promise().done) {
        routines_[index].h.destroy();
        routines_[index].h = {};
    }
    return id;
}

void Engine::StopRoutine(Behaviour* owner, RoutineId id) {
    // The frame is not freed here, because the routine may be stopping itself and still be
    // executing in it.
    for (auto& r : routines_)
        if (r.owner == owner && r.id == id && r.h) r.owner = nullptr;  // dropped in the next sweep
}

void Engine::StopRoutines(Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.owner = nullptr;
}

int Engine::RoutineCount(const Behaviour* owner) const {
    int n = 0;
    for (auto& r : routines_)
        if (r.owner == owner && r.h && !r.h.promise().done) ++n;
    return n;
}

void Engine::RoutinePass() {
    const double t = scaledTime_;
    const double rt = Time::unscaledTime_;
    const int64_t f = frameIndex_;
    // Routines started during the pass have just had their first step, so they wait for the next
    // frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.h || !e.owner || !e.life->alive) continue;
        // Copied because the tick may start another routine and move the vector, leaving e
        // dangling.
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
    // A negative rate marks a single call and is kept as it is; Behaviour::Invoke passes -1.
    invokes_.push_back({owner, owner->Life(), name, scaledTime_ + ExactSeconds(std::max(0.0, delay)),
                        rate < 0 ? rate : ExactSeconds(rate), std::move(fn)});
}

void Engine::CancelInvokes(Behaviour* owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string& name) const {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled && e.name == name && e.life->alive) return true;
    return false;
}

void Engine::InvokePass() {
    // Calls added from within a call wait for the next frame, even with no delay.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].life->alive) continue;
        if (scaledTime_ + 1e-9 < invokes_[i].due) continue;
        std::function<void()> fn = invokes_[i].fn;
        if (invokes_[i].rate < 0) {
            // Marked before the call, so the function already sees itself as no longer pending and
            // may queue its own name again.
            invokes_[i].cancelled = true;
        } else {
            // Counts on from the due time, not from now, so the period does not drift: due at 1.0
            // with rate 0.25 and run at 1.05, it is next due at 1.25. A rate of 0 fires once a
            // frame.
            invokes_[i].due += invokes_[i].rate > 0 ? invokes_[i].rate : 1e-6;
        }
        if (fn) fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.life->alive; }),
                   invokes_.end());
}

// ---- frame ----

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->destroyed_ || !b->enabled_ || !b->go_->activeInHierarchy_) continue;
        f(b);
    }
}

void Engine::StartPass() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour that is disabled or inactive now gets its Start in the first later frame
        // that finds it active. Until then Frame gives it no updates.
        if (!b || b->destroyed_ || b->started_ || !b->awoken_) continue;
        if (!b->enabled_ || !b->go_->activeInHierarchy_) continue;
        b->started_ = true;
        b->Start();
    }
}

void Engine::Frame(double unscaledDt) {
    if (cfg_.headless) unscaledDt = cfg_.fixedFrame;
    // A stall of two seconds counts as 0.1, which bounds the fixed steps the frame has to catch up
    // on.
    if (unscaledDt > 0.1) unscaledDt = 0.1;
    if (unscaledDt < 0) unscaledDt = 0;
    inFrame_ = true;
    Time::frameCount_ = frameIndex_;
    Time::time_ = scaledTime_;
    // Headless time is a product, not a sum, so rounding does not build up over a long run.
    Time::unscaledTime_ = cfg_.headless ? static_cast<double>(frameIndex_) * cfg_.fixedFrame : unscaledTime_;
    Time::unscaledDelta_ = static_cast<float>(unscaledDt);
    Time::delta_ = static_cast<float>(unscaledDt * Time::timeScale_);
    Trace::SetClock(Time::unscaledTime_, frameIndex_);

    RunHooks(Phase::Input);
    StartPass();

    fixedAccumulator_ += unscaledDt * Time::timeScale_;
    const double step = Time::fixedDelta_;
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 for the next.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        Time::inFixed_ = true;
        Time::delta_ = static_cast<float>(step);
        ForEachBehaviour([](Behaviour* b) {
            if (b->started_) b->FixedUpdate();
        });
        RunHooks(Phase::PhysicsStep);
        Time::inFixed_ = false;
        // A step that pauses the game takes effect at once, and the time still owed is dropped
        // rather than run on resuming.
        if (Time::timeScale_ <= 0) {
            fixedAccumulator_ = 0;
            break;
        }
    }
    // Restores the frame's delta after the steps, using the scale they may have changed.
    Time::delta_ = static_cast<float>(unscaledDt * Time::timeScale_);

    ForEachBehaviour([](Behaviour* b) {
        if (b->started_) b->Update();
    });
    RoutinePass();
    InvokePass();
    RunHooks(Phase::Tweens);
    ForEachBehaviour([](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
    RunHooks(Phase::PreDestroy);
    DestroyPass(false);
    SceneManager::ProcessEndOfFrame();
    // Takes the requests made during the scene change, so their targets are gone before rendering.
    DestroyPass(false);
    RunHooks(Phase::EndOfFrame);
    if (behavioursDirty_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        behavioursDirty_ = false;
    }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }),
                 hooks_.end());
    RunHooks(Phase::Render);

    // The clocks move only after the last phase, so due times are compared with one unchanging
    // time throughout the frame.
    scaledTime_ += unscaledDt * Time::timeScale_;
    unscaledTime_ += unscaledDt;
    ++frameIndex_;
    inFrame_ = false;
}

}  // namespace lh
