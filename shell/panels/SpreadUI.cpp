#include "shell/panels/SpreadUI.h"

#include "core/AudioManager.h"
#include "core/WaitToDoSomething.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"

namespace lh {

void SpreadUI::Awake() {
    auto bind = [](Ref<Toggle>& tog, std::function<void()> fn) {
        if (tog) tog->onValueChanged.AddListener([fn = std::move(fn)](bool) { fn(); });
    };
    bind(togBGM, [this] { OnClickBGM(); });
    bind(togEffect, [this] { OnClickEffect(); });
    bind(togVoice, [this] { OnClickVoice(); });
}

// A toggle whose on-state equals its channel's mute flag shows the wrong thing: it is switched off.
// Toggling the channel once and then switching the toggle off through its handler (which toggles the
// channel back) leaves the channel as it was; the toggle is set quietly to the same end, so no click
// sounds and no store writes happen at start.
void SpreadUI::Start() {
    AudioManager* audio = AudioManager::Instance();
    const std::pair<Ref<Toggle>*, bool> channels[] = {{&togBGM, audio->IsMuteBGM()},
                                                      {&togEffect, audio->IsMuteEffect()},
                                                      {&togVoice, audio->IsMuteVoice()}};
    for (const auto& [tog, muted] : channels)
        if (Toggle* t = tog->get(); t && t->isOn() == muted) t->SetIsOnWithoutNotify(false);
}

void SpreadUI::Show(GameObject* obj) {
    AudioManager::Instance()->PlayEffect("按钮");
    if (!obj) return;
    obj->SetActive(true);
    Tween::LocalMoveY(obj->transform(), 0, kSlideSeconds)->SetEase(Ease::OutBack);
    if (GameObject* mask = _goMask.get()) mask->SetActive(true);
}

void SpreadUI::Close(GameObject* obj) {
    AudioManager::Instance()->PlayEffect("按钮");
    if (!obj) return;
    Tween::LocalMoveY(obj->transform(), kHiddenY, kSlideSeconds);
    Ref<GameObject> target(obj);
    WaitToDoSomething::Instance()->WaitForTimeToDo(kSlideSeconds, this, [this, target] {
        if (GameObject* o = target.get()) o->SetActive(false);
        if (GameObject* mask = _goMask.get()) mask->SetActive(false);
    });
}

void SpreadUI::OnClickBGM() {
    AudioManager::Instance()->OnClickBGM();
    AudioManager::Instance()->PlayEffect("按钮");
}

void SpreadUI::OnClickEffect() {
    AudioManager::Instance()->OnClickEffect();
    AudioManager::Instance()->PlayEffect("按钮");
}

void SpreadUI::OnClickVoice() {
    AudioManager::Instance()->OnClickVoice();
    AudioManager::Instance()->PlayEffect("按钮");
}

}  // namespace lh
