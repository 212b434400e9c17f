/*
 * Shows the crossing count and runs the pause, win and lose panels, which slide in and out by
 * tweens. A panel freezes the game only when its slide-in ends; its buttons set the time scale
 * back to 1, then either slide the panel away or load the exit scene, with the manager doing the
 * restart or the next level. Two flags steer the pause button: one says whether the next click
 * opens or closes, the other blocks clicks while its own slide is running.
 */
#include "games/traffic/StopCarUI.h"

#include "core/LanguageLocalization.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "games/traffic/StopCarManager.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

namespace {

Transform* T(const Ref<Button>& b) {
    Button* p = b.get();
    return p ? p->transform() : nullptr;
}

void Localise(GameObject* picture, const std::string& name) {
    if (!picture) return;
    if (auto* img = picture->GetComponent<Image>()) {
        // SetNativeSize must come after the sprite is set, since it takes its size from the
        // current picture.
        img->SetSprite(LanguageLocalization::GetSprite(name));
        img->SetNativeSize();
    }
}

TweenPtr SlideX(Transform* t, float x, float seconds) {
    // A null target gives a null tween, which WhenDone skips.
    return t ? Tween::LocalMoveX(t, x, seconds)->SetEase(Ease::OutBack) : nullptr;
}

TweenPtr SlideY(GameObject* go, float y, float seconds) {
    return go ? Tween::LocalMoveY(go->transform(), y, seconds) : nullptr;
}

// Calls fn once the longest of the tweens ends (all run for the same time; the last one made wins).
void WhenDone(std::initializer_list<TweenPtr> tweens, std::function<void()> fn) {
    TweenPtr last;
    for (const TweenPtr& t : tweens)
        if (t) last = t;
    // With no tween at all fn runs at once, so a panel without its pieces still freezes the game
    // or hides its bar. With the picture missing and two buttons present, the second button's
    // tween carries the callback.
    if (last)
        last->OnComplete(std::move(fn));
    else
        fn();
}

void Wire(const Ref<Button>& b, Behaviour* owner, void (StopCarUI::*fn)()) {
    Button* btn = b.get();
    if (!btn) return;
    // The cast holds only for a StopCarUI owner; Start passes this. The listener checks self in
    // case the button outlives it.
    Ref<StopCarUI> self(static_cast<StopCarUI*>(owner));
    btn->onClick.AddListener([self, fn] {
        if (self) (self.get()->*fn)();
    });
}

}  // namespace

void StopCarUI::Start() {
    Localise(_nextUI.get(), "恭喜过关");
    Localise(_againUI.get(), "游戏结束");
    Wire(_pauseBtn[0], this, &StopCarUI::OnPause);
    Wire(_pauseBtn[1], this, &StopCarUI::OnRestart);
    Wire(_nextBtn[0], this, &StopCarUI::OnNext);
    Wire(_nextBtn[1], this, &StopCarUI::OnExit);
    Wire(_againBtn[1], this, &StopCarUI::OnExit);
    Wire(_pauseBtn[2], this, &StopCarUI::OnExit);
    Wire(_againBtn[0], this, &StopCarUI::OnAgain);
}

void StopCarUI::SetCarCountUI(int count, int max) {
    if (Text* t = _carcount.get()) t->SetText(std::to_string(count) + "/" + std::to_string(max));
}

void StopCarUI::SetNextUI() {
    ShowPanel(_nextBtn, _nextUI.get());
}

void StopCarUI::SetAgainUI() {
    ShowPanel(_againBtn, _againUI.get());
}

void StopCarUI::ShowPanel(const std::array<Ref<Button>, 2>& btns, GameObject* picture) {
    // The bar is found as the parent of the first button and shown before the slide, otherwise the
    // buttons would move in unseen.
    if (Transform* b0 = T(btns[0]))
        if (Transform* bar = b0->parent()) bar->gameObject()->SetActive(true);
    WhenDone({SlideY(picture, kPanelInY, kSlideIn), SlideX(T(btns[0]), 0, kSlideIn),
              SlideX(T(btns[1]), -133, kSlideIn)},
             [] { Time::SetTimeScale(0); });
}

void StopCarUI::HidePanel(const std::array<Ref<Button>, 2>& btns, GameObject* picture) {
    // Held as a Ref because the callback runs after the slide, when the bar may already be
    // destroyed.
    Ref<GameObject> bar;
    if (Transform* b0 = T(btns[0]))
        if (Transform* p = b0->parent()) bar = p->gameObject();
    WhenDone({SlideY(picture, kPanelOutY, kSlideOut), SlideX(T(btns[0]), kRightOutX, kSlideOut),
              SlideX(T(btns[1]), kLeftOutX, kSlideOut)},
             [bar] {
                 if (bar) bar->SetActive(false);
             });
}

GameObject* StopCarUI::PauseBackdrop() const {
    Transform* b1 = T(_pauseBtn[1]);
    Transform* bar = b1 ? b1->parent() : nullptr;
    return bar && bar->childCount() > 0 ? bar->GetChild(0)->gameObject() : nullptr;
}

void StopCarUI::OnPause() {
    Log::Debug("点击暂停");
    // Cleared below and set again at the slide's end, so a double click cannot start the opposite
    // slide halfway.
    if (!_isPauseBtn) return;
    _isPauseBtn = false;
    GameObject* backdrop = PauseBackdrop();
    GameObject* picture = _pauseUI.get();
    Transform* overlayT = picture ? picture->transform()->parent() : nullptr;
    Ref<GameObject> overlay(overlayT ? overlayT->gameObject() : nullptr);
    Ref<StopCarUI> self(this);
    if (_nextClickPauses) {
        if (backdrop) backdrop->SetActive(true);
        if (overlay) overlay->SetActive(true);
        _nextClickPauses = false;
        WhenDone({SlideY(picture, kPanelInY, kSlideIn), SlideX(T(_pauseBtn[1]), 133, kSlideIn),
                  SlideX(T(_pauseBtn[2]), -133, kSlideIn)},
                 [self] {
                     if (self) self->_isPauseBtn = true;
                     Time::SetTimeScale(0);
                 });
        return;
    }
    if (backdrop) backdrop->SetActive(false);
    _nextClickPauses = true;
    // The game runs again from the start of the slide-out; only the overlay waits for its end.
    Time::SetTimeScale(1);
    WhenDone({SlideY(picture, kPanelOutY, kSlideOut), SlideX(T(_pauseBtn[1]), kRightOutX, kSlideOut),
              SlideX(T(_pauseBtn[2]), kLeftOutX, kSlideOut)},
             [self, overlay] {
                 if (self) self->_isPauseBtn = true;
                 if (overlay) overlay->SetActive(false);
             });
}

void StopCarUI::OnRestart() {
    // Restart is pressed with the pause panel open, when the flag is false; flipping it makes the
    // next pause click open the panel again.
    _nextClickPauses = !_nextClickPauses;
    Log::Debug("点击重来");
    Time::SetTimeScale(1);
    if (StopCarManager* mgr = StopCarManager::Instance()) mgr->AgainLevel();
    Ref<GameObject> backdrop(PauseBackdrop());
    WhenDone({SlideY(_pauseUI.get(), kPanelOutY, kSlideOut), SlideX(T(_pauseBtn[1]), kRightOutX, kSlideOut),
              SlideX(T(_pauseBtn[2]), kLeftOutX, kSlideOut)},
             [backdrop] {
                 if (backdrop) backdrop->SetActive(false);
             });
}

void StopCarUI::OnNext() {
    Time::SetTimeScale(1);
    if (StopCarManager* mgr = StopCarManager::Instance()) mgr->NextLevel();
    HidePanel(_nextBtn, _nextUI.get());
}

void StopCarUI::OnAgain() {
    if (StopCarManager* mgr = StopCarManager::Instance()) mgr->AgainLevel();
    Time::SetTimeScale(1);
    HidePanel(_againBtn, _againUI.get());
}

void StopCarUI::OnExit() {
    // The time scale is global and an open panel leaves it at 0; without the reset the next scene
    // would start frozen.
    Time::SetTimeScale(1);
    if (exitByRouter)
        SingletonNormal<SceneMgr>::Instance()->LoadNextScene(exitSceneName);
    else
        SceneManager::LoadScene(exitSceneName);
}

}  // namespace lh
