#pragma once
// Base of the 2D colliders. A collider attaches to the Rigidbody2D on its object or the nearest parent
// that has one; without any it is static. It follows its object's transform (scale included), and
// is part of the simulation while it is enabled and its object is active.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/scene/Behaviour.h"

class b2Body;
class b2Fixture;

namespace lh {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Behaviour {
public:
    Collider2D();
    Collider2D(const Collider2D& o);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body this collider is part of (empty when static).
    Rigidbody2D* attachedRigidbody() const;
    // World bounds of the simulated shape (empty rectangle when not simulated).
    Rect bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether a contact with `other` has been reported (entered and not exited).
    bool IsTouching(const Collider2D* other) const;

    // The outline in the object's local space, offset applied (each collider type gives its own).
    virtual ColliderShape LocalShape() const = 0;

    // Stable id used to order contact callbacks (creation order).
    uint64_t physicsId() const { return id_; }

protected:
    void OnAttach() override;
    void OnEnable() final;
    void OnDisable() final;
    // Derived setters call this when the outline changed.
    void ShapeChanged() { ++shapeVersion_; }

private:
    friend class PhysicsWorld;
    // Settings.
    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    uint64_t shapeVersion_ = 0;

    // World bookkeeping (owned by PhysicsWorld).
    uint64_t id_ = 0;
    uint64_t worldGen_ = 0;
    size_t worldSlot_ = 0;  // place in the world's collider list
    bool wanted_ = false;   // enabled and active: should be simulated
    bool dirty_ = true;
    uint64_t syncedVersion_ = ~0ull;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;        // static body when no Rigidbody2D takes the collider
    Rigidbody2D* attached_ = nullptr;  // body it is attached to (kept up to date by the world)
    struct Signature {
        Affine toBody;
        uint64_t shapeVersion = ~0ull;
        bool trigger = false;
        PhysicsMaterial2D material;
        int layer = 0;
    } built_;
};

}  // namespace lh
