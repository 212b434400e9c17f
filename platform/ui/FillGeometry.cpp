/*
 * Turns a fill setting into a polygon in the unit square. Build makes a rectangle for straight
 * fills; for radial ones it starts at the centre, then adds the point where the start ray leaves
 * the square, the corners the sweep passes, and the exit of the end ray. Area and Contains work on
 * the finished points, with count telling how many are in use.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
// Where a ray from c (inside or on the unit square) leaves the square.
Vec2 RayExit(Vec2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float best = 1e9f;
    auto consider = [&](float t) {
        // The lower bound drops a wall that c itself lies on, where t is 0.
        if (t > 1e-6f && t < best) {
            float x = c.x + dx * t, y = c.y + dy * t;
            if (x >= -1e-4f && x <= 1 + 1e-4f && y >= -1e-4f && y <= 1 + 1e-4f) best = t;
        }
    };
    // In float the cosine of 90 degrees is about -4e-8 rather than 0; such a ray is taken as
    // parallel to the side walls.
    if (std::fabs(dx) > 1e-7f) {
        consider((0 - c.x) / dx);
        consider((1 - c.x) / dx);
    }
    if (std::fabs(dy) > 1e-7f) {
        consider((0 - c.y) / dy);
        consider((1 - c.y) / dy);
    }
    // No wall ahead: c lies on the border and the ray points outward.
    if (best > 1e8f) return c;
    return {mathf::Clamp01(c.x + dx * best), mathf::Clamp01(c.y + dy * best)};
}

constexpr float kDeg = kDeg2Rad;
}  // namespace

FillGeometry FillGeometry::Build(FillMethod method, int origin, float amount, bool clockwise) {
    FillGeometry g;
    float a = mathf::Clamp01(amount);
    if (a <= 0) return g;
    origin = std::clamp(origin, 0, 3);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        bool fromEnd = origin == 1;
        // An amount of 0.25 covers 0.75 to 1 from the far end, 0 to 0.25 otherwise.
        float lo = fromEnd ? 1 - a : 0, hi = fromEnd ? 1 : a;
        if (method == FillMethod::Horizontal)
            g.points = {Vec2{lo, 0}, Vec2{hi, 0}, Vec2{hi, 1}, Vec2{lo, 1}};
        else
            g.points = {Vec2{0, lo}, Vec2{1, lo}, Vec2{1, hi}, Vec2{0, hi}};
        g.count = 4;
        return g;
    }
    Vec2 centre;
    float start, span;  // degrees; the sweep runs from start by span (negative: clockwise)
    if (method == FillMethod::Radial90) {
        static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float lowEdge[4] = {0, 270, 180, 90};  // counter-clockwise start of the quarter
        centre = corners[origin];
        // The quarter is the same both ways, only entered from its other side: top-right covers
        // 180 to 270 and runs down from 270 when clockwise.
        start = clockwise ? lowEdge[origin] + 90 : lowEdge[origin];
        span = 90;
    } else if (method == FillMethod::Radial180) {
        static const Vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float open[4] = {90, 0, 270, 180};  // direction into the square
        centre = mids[origin];
        start = clockwise ? open[origin] + 90 : open[origin] - 90;
        span = 180;
    } else {
        static const float dirs[4] = {270, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = dirs[origin];
        span = 360;
    }
    // Radial360 from the top, clockwise, at 0.25: start 90, sweep -90. The points are the centre,
    // (0.5, 1), the corner (1, 1) at 45 degrees and (1, 0.5), an area of 0.25.
    float sweep = span * a * (clockwise ? -1.0f : 1.0f);
    float a0 = start * kDeg, a1 = (start + sweep) * kDeg;
    g.points[0] = centre;
    int n = 1;
    g.points[static_cast<size_t>(n++)] = RayExit(centre, a0);
    // Corners passed on the way, in sweep order.
    struct Passed {
        float t;
        Vec2 p;
    };
    Passed passed[4];
    int np = 0;
    static const Vec2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& q : sq) {
        Vec2 d = q - centre;
        // For Radial90 the centre is itself a corner and has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x);
        // Angle travelled from a0 in the sweep direction, in [0, 2pi).
        float rel = clockwise ? a0 - ang : ang - a0;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        // Corners on the first or last ray are left out, since RayExit already yields them. At
        // most 1 + 1 + 4 + 1 = 7 points result, within the array of 10.
        if (rel > 1e-5f && rel < std::fabs(a1 - a0) - 1e-5f) passed[np++] = {rel, q};
    }
    for (int i = 1; i < np; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && passed[j].t < passed[j - 1].t; --j) std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < np; ++i) g.points[static_cast<size_t>(n++)] = passed[i].p;
    g.points[static_cast<size_t>(n++)] = RayExit(centre, a1);
    g.count = n;
    return g;
}

float FillGeometry::Area() const {
    float s = 0;
    for (int i = 0; i < count; ++i) {
        Vec2 p = points[static_cast<size_t>(i)], q = points[static_cast<size_t>((i + 1) % count)];
        s += p.x * q.y - q.x * p.y;
    }
    return std::fabs(s) * 0.5f;
}

// Goes triangle by triangle because a sweep beyond 180 degrees makes a polygon that is not convex.
// Points on an edge count as inside, either winding works, and an empty shape contains nothing.
bool FillGeometry::Contains(Vec2 p) const {
    // Fan triangles around points[0].
    for (int i = 1; i + 1 < count; ++i) {
        Vec2 a = points[0], b = points[static_cast<size_t>(i)], c = points[static_cast<size_t>(i + 1)];
        auto cross = [](Vec2 o, Vec2 u, Vec2 v) {
            return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
        };
        float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace lh
