/*
 * Passes queries, gravity and manual steps on to the current engine's physics world, and keeps the
 * layer collision matrix itself. Queries sync transforms first, so they see moves made since the
 * last step, and find nothing when no world exists. The matrix is shared static state with one
 * 32-bit row per layer, and every edit raises a version number that lets a world notice it.
 */
#include "platform/physics/Physics2D.h"

#include <array>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace lh {

namespace {
std::array<uint32_t, 32>& Matrix() {
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a{};
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}
uint64_t& MatrixVersion() {
    static uint64_t v = 1;
    return v;
}
bool ValidLayer(int l) {
    return l >= 0 && l < 32;
}
PhysicsWorld* SyncedWorld() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w) w->Sync();
    return w;
}
}  // namespace

Vec2 Physics2D::gravity() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) return w->gravity();
    // The same value a new world starts with, so reading gravity needs no world.
    return {0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
    // Without an engine the value is dropped, not kept for later.
    if (!Engine::Current()) return;
    PhysicsWorld::Ensure().SetGravity(g);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    PhysicsWorld* w = SyncedWorld();
    const Vec2 dir = direction.Normalized();
    // The negated test also turns away a NaN distance.
    if (!w || dir.SqrMagnitude() == 0 || !(distance >= 0)) return hit;
    const bool unlimited = !std::isfinite(distance);
    // The world casts a finite segment, so an infinite ray is cut at 100000 units.
    const float length = unlimited ? 1e5f : distance;
    if (length <= 0) return hit;
    auto r = w->Raycast(origin, origin + dir * length, layerMask);
    if (!r.collider) return hit;
    hit.collider = r.collider;
    hit.point = r.point;
    hit.normal = r.normal;
    // The fraction is relative to the cast segment: 0.25 of a distance of 20 gives 5.
    hit.distance = r.fraction * length;
    hit.fraction = unlimited ? 0 : r.fraction;
    return hit;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    PhysicsWorld* w = SyncedWorld();
    return w ? w->CollidersAtPoint(point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    PhysicsWorld* w = SyncedWorld();
    return w ? w->CollidersInCircle(center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& m = Matrix();
    // Both rows change to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3
    // of row 5.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    const auto sa = static_cast<size_t>(a), sb = static_cast<size_t>(b);
    if (ignore) {
        m[sa] &= ~bitB;
        m[sb] &= ~bitA;
    } else {
        m[sa] |= bitB;
        m[sb] |= bitA;
    }
    ++MatrixVersion();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((Matrix()[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return kAllLayers;
    return static_cast<int>(Matrix()[static_cast<size_t>(layer)]);
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) return;
    // Goes pair by pair so that the other rows follow: mask 1 for layer 4 leaves it colliding with
    // layer 0 alone.
    for (int other = 0; other < 32; ++other)
        IgnoreLayerCollision(layer, other, ((static_cast<uint32_t>(mask) >> other) & 1u) == 0);
}

void Physics2D::ResetLayerCollisions() {
    Matrix().fill(0xFFFFFFFFu);
    ++MatrixVersion();
}

uint64_t Physics2D::LayerMatrixVersion() {
    return MatrixVersion();
}

void Physics2D::Simulate(float step) {
    if (!Engine::Current()) return;
    PhysicsWorld::Ensure().Step(step);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
}

}  // namespace lh
