/*
 * Turns the first touch of a "PFShape" object into a delayed blast. Start finds the armature and
 * the particle effect, OnCollisionEnter2D plays the fuse animation and schedules Explode for its
 * end, and Explode pushes the bodies around and removes the bomb.
 */
#include "games/penguin/PFBombCtrl.h"

#include <algorithm>
#include <set>

#include "core/AudioManager.h"
#include "core/WaitToDoSomething.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

void PFBombCtrl::Start() {
    _bombDB = gameObject()->GetComponentInChildren<Armature>(true);
    _teXiao = gameObject()->GetComponentInChildren<ParticleEffect>(true);
}

void PFBombCtrl::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject.get();
    // _isBomb stays set after the first hit, so further shapes cannot light a second fuse.
    if (!other || !other->CompareTag("PFShape") || _isBomb) return;
    _isBomb = true;
    // Stays 0 without an armature, so the blast is then scheduled with no delay for an animation.
    float fuse = 0;
    if (Armature* arm = _bombDB.get()) {
        arm->Play("Bomb", 1);
        fuse = arm->Duration("Bomb");
    }
    WaitToDoSomething::Instance()->WaitForTimeToDo(fuse, this, [this] { Explode(); });
}

void PFBombCtrl::Explode() {
    if (ParticleEffect* fx = _teXiao.get()) fx->Play();
    AudioManager::Instance()->PlayEffect("炸弹");
    const Vec3 p3 = transform()->position();
    const Vec2 at{p3.x, p3.y};
    // A body with several colliders in reach is pushed once per collider, as the query reports them.
    for (Collider2D* col : Physics2D::OverlapCircleAll(at, _radius, Physics2D::kAllLayers)) {
        auto* rb = col->gameObject()->GetComponent<Rigidbody2D>();
        if (!rb || rb->bodyType() != RigidbodyType2D::Dynamic) continue;
        const Vec3 q = col->transform()->position();
        Vec2 d{q.x - at.x, q.y - at.y};
        const float dist = d.Magnitude();
        // A body right on the bomb's centre has no direction of its own and would divide by zero,
        // so it is pushed straight up.
        const Vec2 dir = dist > 1e-6f ? d * (1.0f / dist) : Vec2{0, 1};
        // With a force of 2000, a body 4 units away gets 500, and one at 0.5 gets 2000, since
        // distances below 1 count as 1.
        rb->AddForce(dir * (static_cast<float>(_force) / std::max(dist, 1.0f)));
    }
    Destroy(gameObject(), 1);
}

}  // namespace lh
