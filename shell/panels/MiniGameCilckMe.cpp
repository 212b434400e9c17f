/*
 * Plays the hint once from Start and schedules its own removal there.
 */
#include "shell/panels/MiniGameCilckMe.h"

#include "core/VoiceManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void MiniGameCilckMe::Start() {
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(soundName);
    // Five runs of 0.8 s fill exactly the 4 s of kLifeSeconds, so change them together. The target
    // 500 is local to the finger's parent.
    if (RectTransform* finger = imageFinger.get())
        Tween::LocalMoveX(finger->transform(), 500, 0.8f)
            ->SetEase(Ease::OutBack)
            ->SetLoops(5, LoopType::Restart);
    Destroy(gameObject(), kLifeSeconds);
}

}  // namespace lh
