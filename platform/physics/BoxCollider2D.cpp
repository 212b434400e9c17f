/*
 * Turns a box's size and offset into a four-corner polygon outline.
 */
#include "platform/physics/BoxCollider2D.h"

namespace lh {

void BoxCollider2D::SetSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

ColliderShape BoxCollider2D::LocalShape() const {
    const Vec2 h = size_ * 0.5f, o = offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) spans x from 2 to 4.
    s.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
    return s;
}

}  // namespace lh
