/*
 * Stores a polygon outline and hands it out shifted by the collider's offset; setting new points
 * reports a shape change.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace lh {

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    ShapeChanged();
}

ColliderShape PolygonCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points.reserve(points_.size());
    for (Vec2 p : points_) s.points.push_back(p + offset());
    return s;
}

}  // namespace lh
