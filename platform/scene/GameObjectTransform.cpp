// The 2D affine maths and the transform hierarchy: local and world position, rotation and scale,
// parents, children and sibling order.
#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace lh {

// ---- Affine ----

Affine Affine::operator*(const Affine& o) const {
    // The product applies o first and this second, which is why a world matrix is parent * local.
    // A parent with scale 2 and tx 10 over a local tx of 3 gives 2 * 3 + 10 = 16.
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
    // A matrix with no inverse, such as one built from a zero scale, yields the identity, so
    // points pass through unchanged instead of being divided by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // The offset uses the entries already inverted above, so that the old translation maps back to
    // the origin. With a = d = 2 and tx = 10, r.a is 0.5 and r.tx is -5, and x = 10 lands on 0.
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
    // Nothing is cached: each call rebuilds the matrices of the whole parent chain, so the cost
    // grows with depth.
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPos_;
    Vec2 p = parent_->LocalToWorld().Apply({localPos_.x, localPos_.y});
    // z stays outside the affine matrix: it adds up along the chain, untouched by scale or
    // rotation.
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
    // fmod keeps the sign, so negative sums need the extra turn: -450 becomes -90 and then 270.
    r = std::fmod(r, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

void Transform::SetRotationZ(float deg) {
    float parentRot = parent_ ? parent_->rotationZ() : 0.0f;
    // The stored local angle is not wrapped. Asking for 10 under a parent at 350 stores -340, and
    // rotationZ() adds them back to 10.
    SetLocalRotationZ(deg - parentRot);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Scales multiply axis by axis and rotations are ignored, so under a rotated parent with
    // uneven scale this differs from the real matrix.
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
    // Counters only grow, so with an unchanged parent chain a change at any level raises the sum:
    // 3 here and 5 in the parent give 8, and moving the parent gives 9.
    for (Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read before the relinking below, because they are computed through
    // parent_.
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
        // Gaining a parent drops the kept flag, and detaching later through this method does not
        // set it again.
        go_->kept_ = false;
    } else {
        e.AddRoot(go_);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotationZ(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // The local scale is the world scale divided by the new parent's: 3 under a parent of 2
        // gives 1.5. A parent scale near zero leaves the value undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // When local values are kept, no setter has run, so this is what tells version readers that
    // the world placement changed.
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
        // The first match in sibling order wins at each level, with no going back: if two children
        // are named "a" and only the second holds "b", "a/b" returns null.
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
        // Kept roots and scene roots live in separate lists, so the index counts only within the
        // object's own list, and is 0 if it is not there.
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
    // The limit is taken after this transform has been removed. With three siblings, two remain,
    // so an index of 5 becomes 2 and the insert lands at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        Engine& e = Engine::Get();
        if (!go_->kept_) {
            // A scene root is moved by leaving and re-entering the engine's list; a kept root
            // stays where it is.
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
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace lh
