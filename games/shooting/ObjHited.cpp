/*
 * Works as a latch: the first collision plays "Hit" and sets _isHit, and later ones are ignored
 * until "NextBall" clears it.
 */
#include "games/shooting/ObjHited.h"

#include "core/MessageCenter.h"
#include "platform/anim/Armature.h"

namespace lh {

void ObjHited::Awake() {
    MessageCenter::AddMsgListener("NextBall", Listen(this, &ObjHited::OnNextBall));
}

void ObjHited::OnDestroy() {
    MessageCenter::RemoveMsgListener("NextBall", Listen(this, &ObjHited::OnNextBall));
}

void ObjHited::Start() {
    _bone = gameObject()->GetComponent<Armature>();
}

void ObjHited::OnCollisionEnter2D(const Collision2D&) {
    if (_isHit) return;
    if (Armature* a = _bone.get()) a->Play("Hit", 1);
    // Set even when there is no armature, so isHit() reports the collision, not the animation.
    _isHit = true;
}

void ObjHited::OnNextBall(const MessageEntity*) {
    _isHit = false;
}

}  // namespace lh
