/*
 * Drives the goal panel from the character's entrance to the start button. Awake connects the
 * button and the animation listener, ShowTips starts the slide, and OnDestroy takes the listener
 * off again through its stored handle.
 */
#include "games/shooting/UITipsCtrl.h"

#include <string>

#include "core/MessageCenter.h"
#include "platform/anim/Armature.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace lh {

void UITipsCtrl::Awake() {
    if (Button* b = _btnStart.get()) {
        b->onClick.AddListener([this] {
            gameObject()->SetActive(false);
            MessageCenter::DispatchMessage("Countdown", MessageEntity({}, true));
        });
    }
    if (Armature* a = _bone.get()) {
        _listener = a->AddCompleteListener([this](const std::string& name) {
            // Only the end of "Talk" switches to "Idle", so the end of "Idle" triggers nothing.
            if (name == "Talk")
                if (Armature* bone = _bone.get()) bone->Play("Idle", -1);
        });
    }
}

void UITipsCtrl::OnDestroy() {
    if (Armature* a = _bone.get(); a && _listener) a->RemoveCompleteListener(_listener);
}

void UITipsCtrl::ShowTips(int curGoal) {
    Armature* a = _bone.get();
    if (!a) return;
    // Speech, panel growth and goal text all wait for the 1 s slide to complete; without a
    // character none of them happens.
    Tween::LocalMoveX(a->transform(), 350, 1)->OnComplete([this, curGoal] {
        if (Armature* bone = _bone.get()) bone->Play("Talk", 1);
        if (GameObject* body = _goTips.get())
            Tween::Scale(body->transform(), Vec3::one(), 0.5f)->SetEase(Ease::OutBack);
        if (Text* t = _txtCurGoal.get()) t->SetText(std::to_string(curGoal));
    });
}

}  // namespace lh
