// The engine's objects: creation, the root lists, build scopes, the behaviour registry, and
// destruction. Destroying n objects costs time in proportion to n: a batch of destroyed objects is
// taken out of its parents' child lists and the root lists in one pass per list, not one per object.
#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace lh {

namespace {
// Hooks may hang new objects under dying ones, which then go too; after this many rounds of that,
// the rest go without their hooks.
constexpr int kMaxDestroyHookRounds = 16;
}  // namespace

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
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    keptRoots_.erase(std::remove(keptRoots_.begin(), keptRoots_.end(), go), keptRoots_.end());
}

void Engine::Keep(GameObject* go) {
    if (go->transform_.parent()) go->transform_.SetParent(nullptr, true);
    RemoveRoot(go);
    go->kept_ = true;
    go->sceneId_ = 0;
    keptRoots_.push_back(go);
}

// ---- destruction ----

void Engine::RequestDestroy(Object* target, bool isObject, float delay) {
    if (isObject && static_cast<GameObject*>(target)->pendingDestroy_) return;
    destroys_.push_back(
        {target, target->Life(), isObject, scaledTime_ + ExactSeconds(std::max(0.0f, delay))});
}

void Engine::DestroyNow(GameObject* go) {
    if (!go || objects_.find(go) == objects_.end() || !go->IsAlive()) return;
    DestroyTree(go);
}

void Engine::DestroyTree(GameObject* go) {
    std::vector<GameObject*> doomed;
    MarkTree(go, doomed);
    Free(doomed);
}

void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& doomed) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->pendingDestroy_ = true;
        doomed.push_back(g);
        for (Transform* c : g->transform_.children_)
            if (!c->go_->pendingDestroy_) stack.push_back(c->go_);  // not already going with its own batch
    }
}

void Engine::MarkTree(GameObject* go, std::vector<GameObject*>& doomed) {
    if (!go || objects_.find(go) == objects_.end() || !go->IsAlive() || go->pendingDestroy_) return;
    const size_t first = doomed.size();
    CollectSubtree(go, doomed);  // parent first
    size_t from = first;
    for (int round = 0; from < doomed.size(); ++round) {
        const size_t to = doomed.size();
        if (round < kMaxDestroyHookRounds) {
            // Hooks first, while everything is still alive: every OnDisable, then every OnDestroy.
            for (size_t i = from; i < to; ++i) {
                GameObject* g = doomed[i];
                for (size_t k = 0; k < g->components_.size(); ++k) {
                    auto* b = dynamic_cast<Behaviour*>(g->components_[k].get());
                    if (!b || b->destroyed_ || !b->enableCalled_) continue;
                    b->enableCalled_ = false;
                    Behaviour::RunHook(b, "OnDisable", [b] { b->OnDisable(); });
                }
            }
            for (size_t i = from; i < to; ++i) {
                GameObject* g = doomed[i];
                for (size_t k = 0; k < g->components_.size(); ++k) {
                    auto* b = dynamic_cast<Behaviour*>(g->components_[k].get());
                    if (!b || b->destroyed_) continue;
                    b->destroyed_ = true;
                    if (b->awoken_) Behaviour::RunHook(b, "OnDestroy", [b] { b->OnDestroy(); });
                }
            }
        } else if (round == kMaxDestroyHookRounds) {
            Log::Warning("destroy hooks of " + go->name() +
                         " keep making objects under it; the rest go without hooks");
        }
        // Objects the hooks hung under the dying ones go with them.
        for (size_t i = from; i < to; ++i)
            for (size_t k = 0; k < doomed[i]->transform_.children_.size(); ++k) {
                GameObject* c = doomed[i]->transform_.children_[k]->go_;
                if (!c->pendingDestroy_) CollectSubtree(c, doomed);
            }
        from = to;
    }
    // From here on the objects and their components read as gone; Free takes their memory.
    for (size_t i = first; i < doomed.size(); ++i) {
        GameObject* g = doomed[i];
        g->Life()->alive = false;
        for (auto& c : g->components_) c->Life()->alive = false;
    }
    ++destroyGeneration_;
}

void Engine::Free(std::vector<GameObject*>& doomed) {
    if (doomed.empty()) return;
    for (GameObject* g : doomed) g->transform_.freeing_ = true;
    bool fromRoots = false;
    std::vector<Transform*> parents;
    for (GameObject* g : doomed) {
        // An object hung under a dying one from outside this batch stays, as a root.
        for (Transform* c : g->transform_.children_)
            if (!c->freeing_) {
                c->parent_ = nullptr;
                if (c->go_->IsAlive()) AddRoot(c->go_);
            }
        Transform* p = g->transform_.parent_;
        if (!p) {
            fromRoots = true;
        } else if (!p->freeing_ && !p->compacting_) {
            p->compacting_ = true;
            parents.push_back(p);
        }
    }
    const auto freeing = [](const Transform* t) { return t->freeing_; };
    for (Transform* p : parents) {
        auto& kids = p->children_;
        kids.erase(std::remove_if(kids.begin(), kids.end(), freeing), kids.end());
        p->compacting_ = false;
    }
    if (fromRoots) {
        const auto gone = [](const GameObject* g) { return g->transform_.freeing_; };
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), gone), roots_.end());
        keptRoots_.erase(std::remove_if(keptRoots_.begin(), keptRoots_.end(), gone), keptRoots_.end());
    }
    ++destroyGeneration_;
    // Children before parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        auto found = objects_.find(*it);
        if (found == objects_.end()) continue;
        std::unique_ptr<GameObject> owned = std::move(found->second);
        objects_.erase(found);
        owned->transform_.children_.clear();
        owned.reset();
    }
    doomed.clear();
}

void Engine::DestroyComponent(Component* c) {
    GameObject* g = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Behaviour::RunHook(b, "OnDisable", [b] { b->OnDisable(); });
        }
        b->destroyed_ = true;
        if (b->awoken_) Behaviour::RunHook(b, "OnDestroy", [b] { b->OnDestroy(); });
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

void Engine::DestroyPass(bool all) {
    for (int guard = 0; guard < 16; ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            if (!d.life->alive) continue;
            if (all || d.due <= scaledTime_ + 1e-9)
                due.push_back(d);
            else
                later.push_back(d);
        }
        destroys_ = std::move(later);
        if (due.empty()) break;
        std::vector<GameObject*> doomed;
        for (auto& d : due) {
            if (!d.life->alive) continue;
            if (d.isObject)
                MarkTree(static_cast<GameObject*>(d.target), doomed);
            else
                DestroyComponent(static_cast<Component*>(d.target));
        }
        Free(doomed);
    }
}

void Engine::ReplaceScene(const std::string& name, const std::function<void()>& builder) {
    // Everything not kept goes, with its hooks. Roots made while tearing down stay.
    const auto roots = roots_;
    std::vector<GameObject*> doomed;
    for (GameObject* g : roots) MarkTree(g, doomed);
    Free(doomed);
    sceneId_ = NewSceneId();
    BuildScope scope;
    if (!builder) return;
    // A builder that fails (a malformed data file) leaves what it built so far, and the program runs on.
    try {
        builder();
    } catch (const std::exception& e) {
        Log::Error("exception while building the scene " + name + ": " + e.what());
    } catch (...) {
        Log::Error("exception while building the scene " + name + ": unknown exception");
    }
}

// ---- build scopes ----

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Wake everything built in the scope, in creation order.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        GameObject* g = buildQueue_[i];
        if (objects_.find(g) == objects_.end() || !g->IsAlive()) continue;
        if (!g->activeInHierarchy_) continue;
        for (size_t k = 0; k < g->components_.size(); ++k)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[k].get())) b->SetEffective(true);
    }
    buildQueue_.clear();
}

void Engine::AfterBuildActivate(GameObject* go) {
    // Usually one of the last objects made: look from the back.
    if (std::find(buildQueue_.rbegin(), buildQueue_.rend(), go) == buildQueue_.rend())
        buildQueue_.push_back(go);
}

// ---- behaviour registry ----

void Engine::RegisterBehaviour(Behaviour* b) {
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    const size_t s = b->slot_;
    if (s < behaviours_.size() && behaviours_[s] == b) {
        behaviours_[s] = nullptr;
        behavioursDirty_ = true;
    }
}

bool Engine::IsRegistered(const Behaviour* b) const {
    return b && std::find(behaviours_.begin(), behaviours_.end(), b) != behaviours_.end();
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    size_t w = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->slot_ = w;
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    behavioursDirty_ = false;
}

}  // namespace lh
