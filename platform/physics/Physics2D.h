#pragma once
// World-wide 2D physics: queries, gravity, the layer collision matrix and manual stepping.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace lh {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    // Every layer except "Ignore Raycast" (layer 2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Gravity of the current engine's world (default (0, -9.81)).
    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // Whether queries report trigger colliders (default true) and colliders that contain the start of
    // a ray (default true; such a hit has distance 0 and the normal against the ray).
    static inline bool queriesHitTriggers = true;
    static inline bool queriesStartInColliders = true;

    // The closest hit along the ray; `direction` need not be normalised.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // The topmost collider containing the point (smallest z, then the newest), or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kDefaultRaycastLayers);
    // Every collider overlapping the circle, topmost first.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers);

    // Layer collision matrix (shared by every engine; symmetric). All pairs collide by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);
    static void ResetLayerCollisions();
    static uint64_t LayerMatrixVersion();

    // Moves bodies that were moved by their transforms, then steps the world once and sends the
    // contact callbacks (what the engine does in every fixed step).
    static void Simulate(float step);
    // Pushes transform changes to the bodies now (queries do this themselves).
    static void SyncTransforms();

    // Answers "is the pointer over a UI control": world pointer events are not sent while it says
    // yes (a press on a UI control does not reach world colliders). Empty means no.
    static inline std::function<bool()> pointerOverUI;
};

}  // namespace lh
