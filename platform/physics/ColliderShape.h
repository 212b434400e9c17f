#pragma once
// The outline of a collider in its object's local space (offset applied, scale not yet applied).
#include <vector>

#include "platform/base/Math.h"

namespace lh {

struct ColliderShape {
    enum class Kind { Polygon, Circle, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon outline (convex or not) or open chain of segments
    Vec2 center;               // circle
    float radius = 0;          // circle
};

}  // namespace lh
