/*
 * Plays the clip as a function of the elapsed real time t_, from which Animate works out the whole
 * picture. Both ways out, the end of the clip in Update and CloseEarly, go through Finish.
 */
#include "shell/ads/HostVideoPanel.h"

#include <cmath>

#include "platform/base/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void HostVideoPanel::Play() {
    t_ = 0;
    gameObject()->SetActive(true);
    // Draws time zero at once, so the last frame of an earlier run does not linger.
    Animate();
}

void HostVideoPanel::CloseEarly() {
    // A press after the clip has ended must not send a second pair of answers.
    if (IsPlaying()) Finish("FailVideoBasketBall");
}

bool HostVideoPanel::IsPlaying() const {
    return gameObject()->activeInHierarchy();
}

void HostVideoPanel::Finish(const char* outcome) {
    // Hidden before answering, so the receiver already finds IsPlaying false.
    gameObject()->SetActive(false);
    if (answer) {
        answer(outcome);
        answer("CloseWatchVideo");
    }
}

void HostVideoPanel::Update() {
    t_ += Time::unscaledDeltaTime();
    Animate();
    if (t_ >= kLengthSeconds) Finish("AfterVideoBasketBall");
}

void HostVideoPanel::Animate() {
    if (Image* bar = progressBar.get()) bar->SetFillAmount(std::min(1.0f, t_ / kLengthSeconds));
    // Each picture hops from left to right across the clip (1140 px wide; pictures 170 px), one after
    // another.
    for (size_t i = 0; i < actors.size(); ++i) {
        GameObject* a = actors[i].get();
        if (!a) continue;
        // Each picture moves 300 units a second and wraps after 960, that is every 3.2 s. Picture
        // 1 starts at phase 320, so at x = -160.
        float phase = std::fmod(t_ * 300.0f + static_cast<float>(i) * 320.0f, 960.0f);
        float hop = std::fabs(std::sin(t_ * 4.0f + static_cast<float>(i)));
        if (auto* rt = a->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({phase - 480.0f, -110.0f + 170.0f * hop});
        a->transform()->SetLocalRotationZ(std::sin(t_ * 6.0f + static_cast<float>(i)) * 12.0f);
    }
    if (GameObject* s = spinner.get()) {
        s->transform()->SetLocalRotationZ(-t_ * 90.0f);
        float pulse = 1.0f + 0.15f * std::sin(t_ * 5.0f);
        s->transform()->SetLocalScale({pulse, pulse, 1});
    }
}

}  // namespace lh
