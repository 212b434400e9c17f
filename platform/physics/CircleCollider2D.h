#pragma once
#include "platform/physics/Collider2D.h"

namespace lh {

// A circle (radius 0.5 by default); a non-uniform scale uses the larger axis.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShape LocalShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace lh
