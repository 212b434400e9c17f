/*
 * Waits for one rain message, then drives the last phase of a level as a single pass of this
 * object. The message handler sets a one-shot flag and schedules the crossing; from then on Update
 * moves the object while a repeating call drops the hazards. At the far edge the sound, particles
 * and drops are stopped before victory is reported to PFMgr, which ignores it if the level has
 * already failed.
 */
#include "games/penguin/PFDarkCloudsCtrl.h"

#include "core/AudioManager.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/penguin/PFMgr.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Time.h"

namespace lh {

void PFDarkCloudsCtrl::Start() {
    _teXiao = gameObject()->GetComponentInChildren<ParticleEffect>(true);
    MessageCenter::AddMsgListener("OnCreateAcidRain", Listen(this, &PFDarkCloudsCtrl::OnCreateAcidRain));
}

void PFDarkCloudsCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener("OnCreateAcidRain", Listen(this, &PFDarkCloudsCtrl::OnCreateAcidRain));
    // The sun's sound loops on a source that outlives the scene: a scene left while the sun crosses
    // must not leave it playing.
    if (_isMove && AudioManager::exists()) AudioManager::Instance()->StopEffect("太阳");
}

void PFDarkCloudsCtrl::OnCreateAcidRain(const MessageEntity*) {
    if (_isCreateAcidRain) return;
    _isCreateAcidRain = true;
    MessageCenter::DispatchMessage("PFOnPlayPenguinDb", MessageEntity({}, std::string("Scared")));
    WaitToDoSomething::Instance()->WaitForTimeToDo(3, this, [this] {
        AudioManager::Instance()->PlayEffect("太阳", true);
        transform()->SetPosition({kStartX, kY, 0});
        // The first drops come 1 s into the crossing, when the cloud has moved 3 units to about x
        // -12.
        InvokeRepeating("CreateAcidRain", 1, 0.2f, [this] { CreateAcidRain(); });
        _isMove = true;
        if (ParticleEffect* fx = _teXiao.get()) fx->Play();
    });
}

void PFDarkCloudsCtrl::CreateAcidRain() {
    if (!_acidRain) return;
    const Vec3 at = transform()->position();
    for (const Vec3& offset : pos) {
        GameObject* drop = _acidRain.Instantiate(at + offset);
        Destroy(drop, kDropLife);
    }
}

void PFDarkCloudsCtrl::Update() {
    if (!_isMove) return;
    Vec3 p = transform()->position();
    p.x += kSpeed * Time::deltaTime();
    transform()->SetPosition(p);
    if (p.x > kEndX) {
        AudioManager::Instance()->StopEffect("太阳");
        // Makes this branch run once, since Update returns early from now on, and tells OnDestroy
        // that no sound is left to stop.
        _isMove = false;
        if (ParticleEffect* fx = _teXiao.get()) fx->Stop();
        CancelInvoke("CreateAcidRain");
        if (PFMgr* mgr = PFMgr::Instance()) mgr->Victory();
    }
}

}  // namespace lh
