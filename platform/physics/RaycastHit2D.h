#pragma once
// The result of a 2D ray cast; reads false when nothing was hit.
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Ref.h"

namespace lh {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast length (0 for an unlimited cast)

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace lh
