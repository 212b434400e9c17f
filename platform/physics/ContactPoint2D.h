#pragma once
// One point of contact between two colliders, seen from the object that receives the callback.
#include "platform/base/Math.h"

namespace lh {

struct ContactPoint2D {
    Vec2 point;            // world position
    Vec2 normal;           // unit normal pointing from the other collider towards this one
    float separation = 0;  // negative when the shapes overlap
};

}  // namespace lh
