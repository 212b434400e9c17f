/*
 * Watches the penguin for two ways to lose, a touching drop and a fall below kFallY, and brings
 * both to Fail. Fail sets _isFail, plays "Halo" and, after that animation's length, plays "Die"
 * and reports to PFMgr::Fail. Before a failure, messages may pick the animation; PFMgr::Victory
 * sends "Happy" this way.
 */
#include "games/penguin/PFPenguinCtrl.h"

#include "core/AudioManager.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/penguin/PFMgr.h"
#include "platform/anim/Armature.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

void PFPenguinCtrl::Start() {
    _penguinDB = gameObject()->GetComponentInChildren<Armature>(true);
    MessageCenter::AddMsgListener("PFOnPlayPenguinDb", Listen(this, &PFPenguinCtrl::OnPlayPenguinDb));
}

void PFPenguinCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener("PFOnPlayPenguinDb", Listen(this, &PFPenguinCtrl::OnPlayPenguinDb));
}

void PFPenguinCtrl::OnPlayPenguinDb(const MessageEntity* me) {
    if (_isFail || !me || me->Count() < 1 || !(*me)[0].IsString()) return;
    transform()->SetRotationZ(0);
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) rb->SetAngularVelocity(0);
    if (Armature* arm = _penguinDB.get()) arm->Play((*me)[0].AsString(), -1);
}

void PFPenguinCtrl::Update() {
    // Runs again each frame below the limit; _isFail makes the repeats return at once.
    if (transform()->position().y < kFallY) Fail(true);
}

void PFPenguinCtrl::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* drop = c.gameObject.get();
    if (!drop || drop->name() != "阳光粒子(Clone)") return;
    // Fail(false) leaves out the sound, which is played here instead, so one hit does not play it
    // twice.
    Fail(false);
    AudioManager::Instance()->PlayEffect("企鹅死");
    if (_teXiao) {
        GameObject* splash = _teXiao.Instantiate(drop->transform()->position());
        Destroy(splash, 2);
    }
    Destroy(drop);
}

void PFPenguinCtrl::Fail(bool isDie) {
    if (_isFail) return;
    _isFail = true;
    if (isDie) {
        AudioManager::Instance()->PlayEffect("企鹅死");
        if (PFMgr* mgr = PFMgr::Instance()) mgr->SetMask();
    }
    Armature* arm = _penguinDB.get();
    // Stays 0 without an armature, so the loss is then reported with no wait for an animation.
    float halo = 0;
    if (arm) {
        arm->Play("Halo", -1);
        halo = arm->Duration("Halo");
    }
    WaitToDoSomething::Instance()->WaitForTimeToDo(halo, this, [this] {
        if (Armature* a = _penguinDB.get()) a->Play("Die", 1);
        if (PFMgr* mgr = PFMgr::Instance()) mgr->Fail();
    });
}

}  // namespace lh
