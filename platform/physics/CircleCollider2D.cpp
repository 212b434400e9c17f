/*
 * Holds a circle collider's radius and offers its local outline, raising the shape version only
 * when the radius really changes.
 */
#include "platform/physics/CircleCollider2D.h"

namespace lh {

void CircleCollider2D::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset();
    s.radius = radius_;
    return s;
}

}  // namespace lh
