/*
 * Turns the key of a "PlayerAnim" message into an armature animation, adding _animAdd to each
 * name. Idle loops, the others play once, and the complete listener leads from the jump shot back
 * to idle.
 */
#include "games/shooting/PlayerCtrl.h"

#include "core/MessageCenter.h"
#include "platform/anim/Armature.h"

namespace lh {

void PlayerCtrl::Awake() {
    MessageCenter::AddMsgListener("PlayerAnim", Listen(this, &PlayerCtrl::OnPlayerAnim));
}

void PlayerCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener("PlayerAnim", Listen(this, &PlayerCtrl::OnPlayerAnim));
    // The listener's lambda holds `this`, so it must not outlive this object; a _listener of 0
    // means none was added.
    if (Armature* a = _bone.get(); a && _listener) a->RemoveCompleteListener(_listener);
}

void PlayerCtrl::Start() {
    _bone = gameObject()->GetComponent<Armature>();
    if (Armature* a = _bone.get()) {
        _listener = a->AddCompleteListener([this](const std::string& n) { OnComplete(n); });
        // A suffix set after this point shows only from the next animation played.
        a->Play("Idle" + _animAdd, -1);
    }
}

void PlayerCtrl::OnPlayerAnim(const MessageEntity* me) {
    Armature* a = _bone.get();
    if (!me || !a) return;
    if (me->Key == "Idle") {
        a->Play("Idle" + _animAdd, -1);
    } else if (me->Key == "Ready") {
        a->Play("YuBei" + _animAdd, 1);
    } else if (me->Key == "Shot") {
        a->Play("JumpShot" + _animAdd, 1);
    }
}

void PlayerCtrl::OnComplete(const std::string& animName) {
    // With suffix "2" this waits for "JumpShot2". The end of "YuBei" is ignored, so no idle
    // follows it by itself.
    if (animName == "JumpShot" + _animAdd)
        if (Armature* a = _bone.get()) a->Play("Idle" + _animAdd, -1);
}

}  // namespace lh
