#pragma once
// Surface properties of a 2D collider.

namespace lh {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace lh
