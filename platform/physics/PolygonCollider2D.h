#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace lh {

// A simple polygon (convex or not) given by its outline in local space; a concave outline is split
// into triangles. The default is a unit square.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);
    ColliderShape LocalShape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace lh
