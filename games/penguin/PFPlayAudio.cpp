/*
 * Plays a shape's sound on impact and passes its name to the UI when PFOnClickCtrl brings it into
 * hand.
 */
#include "games/penguin/PFPlayAudio.h"

#include "core/AudioManager.h"
#include "games/penguin/PFMgr.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision2D.h"

namespace lh {

void PFPlayAudio::SetNewTips() {
    if (AudioName == "企鹅") return;
    if (PFMgr* mgr = PFMgr::Instance()) mgr->CreateNextShapeUI(AudioName);
}

void PFPlayAudio::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject.get();
    if (!other || other->CompareTag("PFShape") || _isAudio) return;
    // Blocks further sounds until the clip and the extra Time have passed: a 1.5 s clip with Time
    // at 0.5 blocks for 2 s.
    _isAudio = true;
    float length = 0;
    if (AudioSource* src = AudioManager::Instance()->PlayEffect(AudioName))
        if (auto clip = src->clip()) length = static_cast<float>(clip->length());
    Invoke("ClearAudio", length + Time, [this] { _isAudio = false; });
}

}  // namespace lh
