/*
 * Plays its sound for the first "Ball" contact only: _isPlay is never reset, so later contacts
 * stay silent.
 */
#include "games/shooting/GoalAudioEffect.h"

#include "core/AudioManager.h"
#include "platform/physics/Collider2D.h"

namespace lh {

void GoalAudioEffect::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Ball") || _isPlay) return;
    AudioManager::Instance()->PlayEffect("投篮声2", false);
    _isPlay = true;
}

}  // namespace lh
