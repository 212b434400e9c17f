/*
 * Implements what the 2D colliders share: settings, joining and leaving the physics world, and
 * queries. Setters only mark a change, through the dirty flag or the shape version, and leave the
 * fixtures to the world. After OnAttach, the world is looked up by stored generation each time,
 * and a null result makes the call do nothing or return an empty value.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

Collider2D::Collider2D() = default;

// A copy takes the settings only; the copy gets its own place in the world when attached.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(), isTrigger_(o.isTrigger_), offset_(o.offset_), material_(o.material_) {
    // The base is default-constructed above, so the enabled state has to be carried over by hand.
    SetEnabled(o.enabled());
}

Collider2D::~Collider2D() {
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->Unregister(this);
}

void Collider2D::OnAttach() {
    PhysicsWorld::Ensure().Register(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->Enable(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_)) w->Disable(this);
}

void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    dirty_ = true;
}

void Collider2D::SetOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
    if (m == material_) return;
    material_ = m;
    dirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_);
    return w ? w->FindBody(this) : nullptr;
}

Rect Collider2D::bounds() const {
    PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_);
    if (!w) return {};
    // The world owns the fixture list, so Sync must run before it is read.
    w->Sync();
    if (fixtures_.empty()) return {};
    // Starts from a real box so that no arbitrary initial point stretches the union.
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (const b2Fixture* f : fixtures_) box.Combine(f->GetAABB(0));
    // Fixture boxes carry the polygon skin; report the shape itself.
    const float skin = b2_polygonRadius;
    float x0 = box.lowerBound.x, y0 = box.lowerBound.y, x1 = box.upperBound.x, y1 = box.upperBound.y;
    bool polygons = std::all_of(fixtures_.begin(), fixtures_.end(),
                                [](const b2Fixture* f) { return f->GetType() == b2Shape::e_polygon; });
    // One fixture of another type leaves the box as it is. With a skin of 0.01, a lower x of -0.51
    // becomes -0.5.
    if (polygons) {
        x0 += skin;
        y0 += skin;
        x1 -= skin;
        y1 -= skin;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_);
    if (!w) return false;
    w->Sync();
    return w->ColliderContains(this, p);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* w = PhysicsWorld::ForGeneration(worldGen_);
    // No Sync here: the answer is about reported contacts, not current positions.
    return w && w->IsReportedTouching(this, other);
}

}  // namespace lh
