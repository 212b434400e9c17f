/*
 * Does float arithmetic on small structs that are passed and returned by value, so nothing here
 * allocates or shares state. Distance is built from subtraction and Magnitude, and vector equality
 * from subtraction and SqrMagnitude. Vector equality allows a small tolerance while Color compares
 * exactly. Interpolation on the structs does not limit t; in mathf, Lerp limits it and
 * LerpUnclamped does not.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and a few helpers.
#include <algorithm>
#include <cmath>

namespace lh {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 gives about 1.5708, and kRad2Deg turns that back
// into 90.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors of length 1e-5 or less give zero instead of a division by a tiny or zero length, so
    // the result is not always of length 1. (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    // t is not limited to 0..1: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Approximate equality: vectors differ when the squared length of their difference is at least 1e-10.
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(Vec2 o) const { return !(*this == o); }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return {v.x * s, v.y * s};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}    // NOLINT: implicit like the engine's vectors
    // Drops z without a cast, so a Vec3 passed through a Vec2 comes back with z = 0.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 0) give (2, 4, 0).
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The limit is on the squared length, so vectors less than about 1e-5 apart are equal. Such
    // equality does not chain: a may equal b and b equal c while a differs from c.
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(Vec3 o) const { return !(*this == o); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return {v.x * s, v.y * s, v.z * s};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Exact comparison of the four channels, without the tolerance the vectors have.
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. With x = 10 and w = 5, x runs from 10 to 15; a negative w or h contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

namespace mathf {
// The upper bound is applied last, so hi is returned if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Limits t, so the result stays between the ends: Lerp(0, 10, 1.5) is 10, where LerpUnclamped
// gives 15.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The tiny fixed floor
// keeps it above zero, without which the strict comparison would call 0 and 0 different.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and ends exactly on it: from 0 to 10 in steps
    // of 3 the values are 3, 6, 9, 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace mathf

}  // namespace lh
