/*
 * Hides the clean-shot zones at each ball contact, but plays the sound only at the first, since
 * _isPlayAE is never cleared.
 */
#include "games/shooting/CheckCleanShot.h"

#include "core/AudioManager.h"
#include "platform/physics/Collider2D.h"

namespace lh {

void CheckCleanShot::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    if (GameObject* zones = _cleanShotGo.get()) zones->SetActive(false);
    if (!_isPlayAE) {
        _isPlayAE = true;
        AudioManager::Instance()->PlayEffect("打到篮筐", false);
    }
}

}  // namespace lh
