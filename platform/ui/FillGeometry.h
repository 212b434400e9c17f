#pragma once
// The shape a filled image shows, in the unit square (0..1, origin bottom-left): a rectangle for
// horizontal and vertical fills, a pie sector clipped to the square for radial fills (centre at a
// corner for 90 degrees, at an edge's middle for 180, at the centre for 360).
#include <array>

#include "platform/base/Math.h"

namespace lh {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Origins, by method:
//   Horizontal: 0 left, 1 right.       Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner that is the centre).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge whose middle is the centre).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
struct FillGeometry {
    // A polygon star-shaped around points[0] (radial: points[0] is the centre); count 0 when empty.
    std::array<Vec2, 10> points{};
    int count = 0;

    static FillGeometry Build(FillMethod method, int origin, float amount, bool clockwise);
    // Area of the polygon (for checks).
    float Area() const;
    // Whether a unit-square point is inside the filled part.
    bool Contains(Vec2 p) const;
};

}  // namespace lh
