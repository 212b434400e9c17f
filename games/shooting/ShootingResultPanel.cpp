/*
 * Fills an end panel with the score and its stars, and connects the try-again button where there
 * is one.
 */
#include "games/shooting/ShootingResultPanel.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

int ShootingResultPanel::Stars(int score, int goal) {
    // Guards the division below; without a positive goal no star is lit.
    if (goal <= 0) return 0;
    // Multiplying before dividing keeps the thirds in integer arithmetic: 10 of 15 gives 30 / 15 =
    // 2, whereas 10 / 15 first would give 0. Scores beyond the goal stay at 3.
    return std::clamp(score * 3 / goal, 0, 3);
}

void ShootingResultPanel::Show(int score, int goal) {
    if (Text* t = _txtScore.get()) t->SetText(std::to_string(score) + " / " + std::to_string(goal));
    const int lit = Stars(score, goal);
    for (int i = 0; i < 3; ++i)
        if (Image* star = _stars[static_cast<size_t>(i)].get())
            star->SetSprite(i < lit ? _starFull : _starEmpty);
}

void ShootingResultPanel::Start() {
    if (Button* b = _btnAgain.get())
        b->onClick.AddListener([] {
            if (AudioManager* am = AudioManager::Instance()) am->PlayEffect("按钮");
            if (GameObject* ui = GameObject::Find("UIBasketBallCanvas"))
                if (auto* mgr = ui->GetComponent<UIBasketBallMgr>()) mgr->ReloadNow();
        });
}

}  // namespace lh
