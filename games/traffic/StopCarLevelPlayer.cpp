/*
 * Moves a pedestrian and lets contacts and finished animations decide what it does next. Start
 * picks a look and routes the ends of its animations to OnComplete, while Update walks whenever
 * _isPause is clear. Touching a wall reports a crossing to StopCarManager and pauses until "Happy"
 * ends; touching a car starts "Hit", and the failure is reported when that ends. Once _isHit is
 * set, both contact handlers ignore everything.
 */
#include "games/traffic/StopCarLevelPlayer.h"

#include "core/AudioManager.h"
#include "core/VoiceManager.h"
#include "games/traffic/StopCarManager.h"
#include "platform/anim/Armature.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace lh {

void StopCarLevelPlayer::Start() {
    _ran = Random::Range(0, kLooks);
    // With three children, a draw of 3 or 4 has no look to show. The pedestrian then stays without
    // an animation, but Update still moves it.
    if (transform()->childCount() <= _ran) {
        Log::Warning("pedestrian '" + gameObject()->name() + "' has no look " + std::to_string(_ran));
        return;
    }
    GameObject* look = transform()->GetChild(_ran)->gameObject();
    look->SetActive(true);
    _DB = look->GetComponent<Armature>();
    if (Armature* bone = _DB.get()) {
        Ref<StopCarLevelPlayer> self(this);
        bone->AddCompleteListener([self](const std::string& name) {
            if (self) self->OnComplete(name);
        });
        bone->Play("Walk", 0);
    }
}

void StopCarLevelPlayer::Update() {
    if (_isPause) return;
    Vec3 p = transform()->position();
    // Scaling by the frame time keeps the speed independent of the frame rate: at 60 frames a
    // second each step is about 0.033 units.
    p.y -= kWalkSpeed * Time::deltaTime();
    transform()->SetPosition(p);
}

void StopCarLevelPlayer::OnComplete(const std::string& name) {
    if (name == "Happy") {
        _isPause = false;
        if (Armature* bone = _DB.get()) bone->Play("Walk", 0);
    } else if (name == "Hit") {
        // The failure is reported before the object is removed, and only after the animation has
        // been seen to its end.
        if (StopCarManager* mgr = StopCarManager::Instance()) mgr->Fail();
        Destroy(gameObject());
    }
}

void StopCarLevelPlayer::OnTriggerEnter2D(Collider2D* other) {
    if (_isHit || !other || !other->gameObject() || !other->gameObject()->CompareTag("Wall")) return;
    if (StopCarManager* mgr = StopCarManager::Instance()) mgr->AddCar();
    AudioManager::Instance()->PlayEffect("Pass", false);
    _isPause = true;
    if (Armature* bone = _DB.get()) bone->Play("Happy", 1);
    if (VoiceManager* v = VoiceManager::Instance()) v->PlayVoices(std::string("失物6"));
}

void StopCarLevelPlayer::OnCollisionEnter2D(const Collision2D& c) {
    if (_isHit || !c.gameObject || !c.gameObject->CompareTag("Car")) return;
    _isHit = true;
    if (Armature* bone = _DB.get()) bone->Play("Hit", 1);
    AudioManager::Instance()->PlayEffect("Hit", false);
}

}  // namespace lh
