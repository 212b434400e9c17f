/*
 * Ties objects, their components and the engine together: it attaches components, carries the
 * active state down the tree, walks the tree for searches and clones templates. The engine owns
 * the objects, so creation and destruction are forwarded to it, while each object owns its
 * components. Outside a build scope, a behaviour attached to an active object wakes at once;
 * inside one, its object is queued until the outermost scope ends. Cloning relies on that to
 * finish a whole tree before any wake-up hook runs.
 */
#include "platform/scene/GameObject.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

namespace lh {

// ---- Component ----

Transform* Component::transform() const {
    return go_ ? go_->transform() : nullptr;
}

// Looks for the last :: before the first <, so lh::Pool<lh::Item> gives Pool<lh::Item> and not
// Item>. If demangling fails, the raw name goes through the same cuts.
std::string ShortTypeName(const std::type_info& ti) {
    int status = 0;
    char* dem = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
    std::string s = (status == 0 && dem) ? dem : ti.name();
    // The demangler returns a malloc buffer or null, and free accepts both.
    std::free(dem);
    auto lt = s.find('<');
    std::string head = lt == std::string::npos ? s : s.substr(0, lt);
    auto pos = head.rfind("::");
    if (pos != std::string::npos) s = s.substr(pos + 2);
    return s;
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Get().CreateObject(name, parent);
}

// Children keep their own layers.
void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.Touch();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the new flag is just stored: the effective state stays false and no
    // component is told.
    bool parentActive = transform_.parent() ? transform_.parent()->gameObject()->activeInHierarchy() : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // With no change here nothing below can change either, so the subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed, because a callback may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnActiveChanged(now);
    // A copy, since callbacks may add or reparent children during the loop.
    auto kids = transform_.children();
    for (Transform* c : kids) c->gameObject()->UpdateActiveInHierarchy(now);
    transform_.Touch();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    raw->OnAttach();
    Engine& e = Engine::Get();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Sets slot_, which NoteEnabled reads, so it comes before any wake-up.
        e.RegisterBehaviour(b);
        if (e.Building()) {
            e.AfterBuildActivate(this);  // queued for the end of the build
        } else if (activeInHierarchy_) {
            b->SetEffective(true);
        }
    }
}

bool GameObject::IsPendingRemoval(const Component*) const {
    return false;
}

std::vector<std::string> GameObject::ComponentTypeNames() const {
    std::vector<std::string> out;
    for (auto& c : components_) out.push_back(c->TypeName());
    return out;
}

// fn must not free objects: the stack holds raw pointers to those still to visit. Without
// includeInactive, an inactive object hides its whole subtree.
void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (pendingDestroy_) return;
    // Depth-first with an explicit stack; returns early when fn says stop.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!fn(*g)) return;
        const auto& kids = g->transform_.children();
        // Pushed in reverse so siblings pop in order: A, B, C go on as C, B, A, and A's subtree is
        // finished before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const GameObject* k = (*it)->gameObject();
            if ((includeInactive || k->activeInHierarchy_) && !k->pendingDestroy_) stack.push_back(k);
        }
    }
}

void GameObject::VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& fn) {
    Engine& e = Engine::Get();
    bool go = true;
    // VisitSubtree doesn't report an early stop, so the last answer is kept to end the walk over
    // the remaining roots too.
    auto wrap = [&](const GameObject& g) {
        go = fn(g);
        return go;
    };
    for (auto* list : {&e.Roots(), &e.KeptRoots()}) {
        auto copy = *list;
        for (GameObject* r : copy) {
            if (!r) continue;
            r->VisitSubtree(includeInactive, wrap);
            if (!go) return;
        }
    }
}

// Inactive objects are not found. Among equal names the first in depth-first order wins, scene
// roots before kept ones; null if there is none.
GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject& g) {
        if (g.name_ == name) found = const_cast<GameObject*>(&g);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject& g) {
        if (g.tag_ == tag) found = const_cast<GameObject*>(&g);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    VisitAll(false, [&](const GameObject& g) {
        if (g.tag_ == tag) out.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    return out;
}

bool GameObject::SendMessage(const std::string& method, const std::string* arg) {
    bool handled = false;
    // Collected first, because a called method may change components_.
    std::vector<Ref<Behaviour>> bs;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    static const std::string empty;
    for (auto& b : bs)
        if (b && b->CallExposed(method, arg ? *arg : empty)) handled = true;
    return handled;
}

// ---- free functions ----

void Destroy(GameObject* go, float delay) {
    if (go) Engine::Get().RequestDestroy(go, true, delay);
}
// The false flag makes DestroyPass cast the target to Component, so it must match the real type.
void Destroy(Component* c, float delay) {
    if (c) Engine::Get().RequestDestroy(c, false, delay);
}
// The subtree is freed before this returns, unless a destroy already under way has marked it; that
// batch then frees it.
void DestroyImmediate(GameObject* go) {
    if (go) Engine::Get().DestroyNow(go);
}
// A child is detached from its parent first, as ReplaceScene spares kept roots, not children of
// scene objects.
void DontDestroyOnLoad(GameObject* go) {
    if (go) Engine::Get().Keep(go);
}

namespace {
GameObject* CloneTree(const GameObject* src, Transform* parent) {
    GameObject* dst = GameObject::Create(src->name(), parent);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    // Set before components are attached, so there are none to notify yet.
    dst->SetActive(src->activeSelf());
    const Transform* st = src->transform();
    dst->transform()->SetLocalPosition(st->localPosition());
    dst->transform()->SetLocalRotationZ(st->localRotationZ());
    dst->transform()->SetLocalScale(st->localScale());
    for (auto& c : src->components()) {
        // A component whose Clone gives null is left out of the copy.
        if (auto copy = c->Clone()) dst->AddComponentInstance(std::move(copy));
    }
    for (Transform* child : st->children()) CloneTree(child->gameObject(), dst->transform());
    return dst;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    BuildScope scope;
    // Cloned as a root first: if parent is the original itself, a clone made under it would join
    // the child list being copied.
    GameObject* g = CloneTree(original, nullptr);
    g->SetName(original->name() + "(Clone)");
    if (parent) g->transform()->SetParent(parent, false);
    return g;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent) {
    if (!original) return nullptr;
    BuildScope scope;
    GameObject* g = CloneTree(original, nullptr);
    g->SetName(original->name() + "(Clone)");
    if (parent) g->transform()->SetParent(parent, false);
    // Placed after parenting but still inside the scope, so Awake sees the final position.
    g->transform()->SetPosition(position);
    return g;
}

}  // namespace lh
