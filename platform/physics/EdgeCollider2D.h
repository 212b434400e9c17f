#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace lh {

// An open chain of line segments (walls, floors); the default is one segment from (-0.5, 0) to (0.5, 0).
class EdgeCollider2D : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);
    ColliderShape LocalShape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace lh
