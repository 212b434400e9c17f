#pragma once
// What a collision callback receives: the other side of the contact, the contact points and the
// relative velocity. Handles read empty once their target is gone.
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactPoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Ref.h"

namespace lh {

struct Collision2D {
    Ref<Collider2D> collider;              // the other collider
    Ref<Collider2D> otherCollider;         // this object's collider
    Ref<Rigidbody2D> rigidbody;            // the other collider's body (empty when it is static)
    Ref<Rigidbody2D> otherRigidbody;       // this collider's body
    Ref<GameObject> gameObject;            // the other body's object, or the other collider's without a body
    Vec2 relativeVelocity;                 // the other body's velocity minus this one's
    std::vector<ContactPoint2D> contacts;  // empty on exit

    Transform* transform() const { return gameObject ? gameObject->transform() : nullptr; }
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[static_cast<size_t>(i)] : ContactPoint2D{};
    }
};

}  // namespace lh
