/*
 * Keeps a seesaw plank at the place where it started and its tilt between -MaxTilt and MaxTilt, by
 * correcting body and transform in each physics step.
 */
#include "games/penguin/PFSeesawCtrl.h"

#include <algorithm>

#include "platform/physics/Rigidbody2D.h"

namespace lh {

void PFSeesawCtrl::Start() {
    const Vec3 p = transform()->position();
    _pivot = {p.x, p.y};
}

void PFSeesawCtrl::FixedUpdate() {
    auto* rb = gameObject()->GetComponent<Rigidbody2D>();
    if (!rb) return;
    rb->SetVelocity({0, 0});
    // Brought into -180 .. 180 before clamping: 330 becomes -30, where clamping 330 itself would
    // give 30.
    float angle = transform()->rotationZ();
    while (angle > 180) angle -= 360;
    while (angle < -180) angle += 360;
    const float limited = std::clamp(angle, -MaxTilt, MaxTilt);
    const float spin = rb->angularVelocity();
    // At exactly 30 a spin of -5 is kept, so the plank can swing back; a spin of 5 is stopped.
    if (limited != angle || (angle >= MaxTilt && spin > 0) || (angle <= -MaxTilt && spin < 0))
        rb->SetAngularVelocity(0);
    const Vec3 now = transform()->position();
    if (now.x != _pivot.x || now.y != _pivot.y || limited != angle) {
        transform()->SetPosition({_pivot.x, _pivot.y, now.z});
        transform()->SetRotationZ(limited);
    }
}

}  // namespace lh
