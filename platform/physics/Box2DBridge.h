#pragma once
// Conversions between our types and Box2D's, shared by the physics world's parts. Internal to
// platform/physics.
#include <box2d/box2d.h>

#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace lh::physics_bridge {

inline b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
// The collider a fixture was made for (its user data).
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// Whether an object takes part in physics events now.
inline bool ObjectLive(const GameObject* g) {
    return g && g->activeInHierarchy() && !g->IsPendingDestroy();
}

}  // namespace lh::physics_bridge
