/*
 * Tests each frame, after the updates, the object's position (not the spread of its particles)
 * against the camera's view, whose half width is the half height times the aspect.
 */
#include "hub/kitchen/PsSelfDestroy.h"

#include <cmath>

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Camera.h"

namespace lh {

void PsSelfDestroy::LateUpdate() {
    const auto* fx = gameObject()->GetComponent<ParticleEffect>();
    const Camera& cam = Camera::main();
    const Vec3 p = transform()->position();
    const float halfH = cam.orthographicSize, halfW = halfH * cam.Aspect();
    const bool seen = std::fabs(p.x - cam.position.x) <= halfW && std::fabs(p.y - cam.position.y) <= halfH;
    if (!fx || !fx->IsPlaying() || !seen) Destroy(gameObject());
}

}  // namespace lh
