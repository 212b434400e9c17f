#include "platform/GameObject.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace lh {

// ---- Affine ----

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::TRS(Vec2 t, float rotDeg, Vec2 s) {
    float rad = rotDeg * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine r;
    r.a = cs * s.x;
    r.b = sn * s.x;
    r.c = -sn * s.y;
    r.d = cs * s.y;
    r.tx = t.x;
    r.ty = t.y;
    return r;
}

// ---- Transform ----

Affine Transform::LocalToWorld() const {
    Affine local = Affine::TRS({localPos_.x, localPos_.y}, localRot_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPos_;
    Vec2 p = parent_->LocalToWorld().Apply({localPos_.x, localPos_.y});
    return {p.x, p.y, parent_->position().z + localPos_.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 l = parent_->LocalToWorld().Inverse().Apply({p.x, p.y});
    SetLocalPosition({l.x, l.y, p.z - parent_->position().z});
}

float Transform::rotationZ() const {
    float r = localRot_;
    for (Transform* t = parent_; t; t = t->parent_) r += t->localRot_;
    r = std::fmod(r, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

void Transform::SetRotationZ(float deg) {
    float parentRot = parent_ ? parent_->rotationZ() : 0.0f;
    SetLocalRotationZ(deg - parentRot);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
    return s;
}

Vec2 Transform::right() const {
    float r = rotationZ() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}
Vec2 Transform::up() const {
    float r = rotationZ() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vec3 wp = position();
    float wr = rotationZ();
    Vec3 ws = lossyScale();
    Engine& e = Engine::Get();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        e.RemoveRoot(go_);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        go_->kept_ = false;
    } else {
        e.AddRoot(go_);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotationZ(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    Touch();
    go_->UpdateActiveInHierarchy(parent_ ? parent_->go_->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->go_->name() == part && !c->go_->IsPendingDestroy()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string::npos) return next;
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        auto& roots = go_->kept_ ? Engine::Get().KeptRoots() : Engine::Get().Roots();
        auto it = std::find(roots.begin(), roots.end(), go_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is the order of creation
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        Engine& e = Engine::Get();
        if (!go_->kept_) {
            e.RemoveRoot(go_);
            e.AddRoot(go_);
        }
        return;
    }
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// ---- Component ----

Transform* Component::transform() const {
    // The owner is null until Attach sets it, so a component's constructor gets nullptr here.
    return go_ ? go_->transform() : nullptr;
}

// Only the part before the first '<' is searched for "::", so qualifiers inside template arguments
// don't cut the name: "lh::Foo<ns::Bar>" gives "Foo<ns::Bar>". If demangling fails, the raw type
// name is used.
std::string ShortTypeName(const std::type_info& ti) {
    int status = 0;
    char* dem = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
    std::string s = (status == 0 && dem) ? dem : ti.name();
    // __cxa_demangle allocates with malloc, so the buffer is freed here, after its text was copied
    // into s; free accepts the null of a failed call.
    std::free(dem);
    auto lt = s.find('<');
    std::string head = lt == std::string::npos ? s : s.substr(0, lt);
    auto pos = head.rfind("::");
    if (pos != std::string::npos) s = s.substr(pos + 2);
    return s;
}

std::string Component::TypeName() const {
    // Component is polymorphic, so typeid(*this) yields the most derived class, not Component.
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

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // The layer isn't a transform value, but the bump lets caches keyed on Version() notice the
    // change.
    transform_.Touch();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it counts as having an active one.
    bool parentActive = transform_.parent() ? transform_.parent()->gameObject()->activeInHierarchy() : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend only on this object's effective state, so an unchanged result ends the
    // walk. Switching activeSelf_ under an inactive parent stops here: false before, false after.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed on purpose: a hook may attach a component and reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnActiveChanged(now);
    // This is a copy, so hooks that reparent or reorder children don't disturb the loop.
    auto kids = transform_.children();
    for (Transform* c : kids) c->gameObject()->UpdateActiveInHierarchy(now);
    transform_.Touch();
}

// Needs a non-null component. The raw pointer stays valid after the move because the vector then
// owns the same instance. go_ is set first so that OnAttach can already reach the object.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    raw->OnAttach();
    Engine& e = Engine::Get();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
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

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // A rejected start object ends the visit with nothing seen; below it, a rejected child hides
    // its whole subtree, since only pushed objects have their children read.
    if (!includeInactive && !activeInHierarchy_) return;
    if (pendingDestroy_) return;
    // Depth-first with an explicit stack; returns early when fn says stop.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!fn(*g)) return;
        const auto& kids = g->transform_.children();
        // Pushed in reverse so that the first child is popped first: with children A and B, A and
        // everything under it come before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const GameObject* k = (*it)->gameObject();
            if ((includeInactive || k->activeInHierarchy_) && !k->pendingDestroy_) stack.push_back(k);
        }
    }
}

void GameObject::VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& fn) {
    Engine& e = Engine::Get();
    bool go = true;
    // VisitSubtree returns nothing, so the wrapper records fn's last answer, and the outer loop
    // uses it to stop at the remaining roots too.
    auto wrap = [&](const GameObject& g) {
        go = fn(g);
        return go;
    };
    for (auto* list : {&e.Roots(), &e.KeptRoots()}) {
        // Iterating over a copy keeps the loop valid if fn changes the root list.
        auto copy = *list;
        for (GameObject* r : copy) {
            if (!r) continue;
            r->VisitSubtree(includeInactive, wrap);
            if (!go) return;
        }
    }
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject& g) {
        // The visitor hands out const objects, hence the cast. The first match in visiting order
        // wins, so ordinary roots come before kept ones.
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
    // Handles are gathered before any call, because a called method may change components_ or
    // destroy a behaviour; each handle is tested again right before its call. All behaviours get
    // the message, not just the first taker.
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
    // The flag tells the engine which kind of pointer it gets: true for an object, false for a
    // component.
    if (go) Engine::Get().RequestDestroy(go, true, delay);
}
void Destroy(Component* c, float delay) {
    if (c) Engine::Get().RequestDestroy(c, false, delay);
}
void DestroyImmediate(GameObject* go) {
    if (go) Engine::Get().DestroyNow(go);
}
void DontDestroyOnLoad(GameObject* go) {
    if (go) Engine::Get().Keep(go);
}

namespace {
// Copies one object, then recurses into its children in order, so sibling order is preserved.
// Local values are copied, which keeps the layout whatever the new parent is.
GameObject* CloneTree(const GameObject* src, Transform* parent) {
    GameObject* dst = GameObject::Create(src->name(), parent);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->SetActive(src->activeSelf());
    const Transform* st = src->transform();
    dst->transform()->SetLocalPosition(st->localPosition());
    dst->transform()->SetLocalRotationZ(st->localRotationZ());
    dst->transform()->SetLocalScale(st->localScale());
    for (auto& c : src->components()) {
        // Components whose Clone returns nullptr are left out of the copy.
        if (auto copy = c->Clone()) dst->AddComponentInstance(std::move(copy));
    }
    for (Transform* child : st->children()) CloneTree(child->gameObject(), dst->transform());
    return dst;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    BuildScope scope;
    // Cloned without a parent first: if parent lies inside original, the copy loop would otherwise
    // meet the new clone among the children it walks. The build scope closes on return, after name
    // and parent are set.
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
    // The position is in world space, so it must be set after parenting. Under an unrotated,
    // unscaled parent at x = 10, a position of x = 12 becomes local x = 2.
    g->transform()->SetPosition(position);
    return g;
}

}  // namespace lh
