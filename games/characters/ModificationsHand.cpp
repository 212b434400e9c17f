/*
 * Shows a hand that bobs until it is destroyed and fades out at the first press. Start turns the
 * mask on and starts the tweens; OnTipsPlay then sets the flags that let Update listen for that
 * press.
 */
#include "games/characters/ModificationsHand.h"

#include "platform/base/Input.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"

namespace lh {

void ModificationsHand::Start() {
    if (GameObject* mask = _maskBJ.get()) mask->SetActive(true);
    Ref<ModificationsHand> self(this);
    if (SpriteRenderer* sr = _sprite.get())
        UiTweens::Fade(sr, 0, 0.1f)->OnComplete([self] {
            if (self) self->OnTipsPlay();
        });
    else
        OnTipsPlay();
    // Under a canvas the hand moves 30 pixels left and 30 up, then back.
    const float unit = Canvas::Of(gameObject()) ? 100.0f : 1.0f;
    const Vec3 p = transform()->localPosition();
    Tween::LocalMove(transform(), {p.x - 0.3f * unit, p.y + 0.3f * unit, p.z}, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Yoyo);
}

void ModificationsHand::OnTipsPlay() {
    if (SpriteRenderer* sr = _sprite.get()) UiTweens::Fade(sr, 1, 1);
    _onclickbool = true;
    _isplay = true;
}

void ModificationsHand::Update() {
    if (Time::timeScale() == 0 || !_isplay || !_onclickbool) return;
    if (Input::GetMouseButtonDown(0)) {
        // Cleared so that later presses do not start the fade again.
        _onclickbool = false;
        if (SpriteRenderer* sr = _sprite.get()) UiTweens::Fade(sr, 0, 1);
    }
}

void ModificationsHand::OnDestroy() {
    if (GameObject* mask = _maskBJ.get()) mask->SetActive(false);
}

}  // namespace lh
