#pragma once
// The settings panel: three sound toggles (music, effects, voice; on = the channel plays) acting through
// the audio manager, and the slides that bring the shell's small panels in and out behind a mask.
// The toggles' change handlers are OnClickBGM, OnClickEffect and OnClickVoice; at start each toggle is
// set to show its channel's restored switch.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Toggle;

class SpreadUI : public Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHiddenY = 1300;

    Ref<Toggle> togBGM;
    Ref<Toggle> togEffect;
    Ref<Toggle> togVoice;
    Ref<GameObject> _goMask;

    void Show(GameObject* obj);
    void Close(GameObject* obj);
    void OnClickBGM();
    void OnClickEffect();
    void OnClickVoice();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace lh
