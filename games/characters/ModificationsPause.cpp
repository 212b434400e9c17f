/*
 * Runs the pause menu as a small state machine: Playing, SlidingIn, Paused, SlidingOut and back to
 * Playing, with Leaving as the end state. The steps are chained through tween completions, so
 * _state tells which chain is under way. Continue and Return first kill the running slides and
 * then start their own chain. The time scale is global, so both also set it back to 1.
 */
#include "games/characters/ModificationsPause.h"

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

void ModificationsPause::Start() {
    Ref<ModificationsPause> self(this);
    if (Transform* t = transform()->Find("暂停按钮")) _pausebtn = t->gameObject()->GetComponent<Button>();
    if (Button* b = _pausebtn.get())
        b->onClick.AddListener([self] {
            if (self) self->Pause();
        });
    if (Button* b = _continuebtn.get())
        b->onClick.AddListener([self] {
            if (self) self->Continue();
        });
    if (Button* b = _returnbtn.get())
        b->onClick.AddListener([self] {
            if (self) self->Return();
        });
}

// The moves are started on transforms and the fades on images, so both are killed. A slide in left
// running would otherwise set Paused and stop time after Continue or Return had already run.
void ModificationsPause::KillSlides() {
    Tweens::Kill(transform());
    for (auto& img : _images)
        if (Image* i = img.get()) {
            Tweens::Kill(i);
            Tweens::Kill(i->transform());
        }
}

void ModificationsPause::Pause() {
    if (_state != State::Playing) return;
    _state = State::SlidingIn;
    if (GameObject* board = _modi.get()) board->SetActive(false);
    Ref<ModificationsPause> self(this);
    Tween::LocalMoveY(transform(), 370, 0.2f)->OnComplete([self] {
        if (!self) return;
        if (Image* backdrop = self->_images[0].get()) {
            backdrop->gameObject()->SetActive(true);
            UiTweens::Fade(backdrop, 0.7f, 0.2f);
        }
        Image* panel = self->_images[1].get();
        if (!panel) {
            self->_state = State::Paused;
            return;
        }
        Tween::LocalMoveX(panel->transform(), 0, 0.2f)->OnComplete([self] {
            if (!self) return;
            self->_state = State::Paused;
            // Reached only when the panel has arrived, 0.4 s after the tap (0.2 s for the button,
            // 0.2 s for the panel).
            if (self->_timescale) Time::SetTimeScale(0);
        });
    });
}

void ModificationsPause::Continue() {
    if (_state == State::Leaving) return;
    KillSlides();
    _state = State::SlidingOut;
    if (GameObject* board = _modi.get()) board->SetActive(true);
    Time::SetTimeScale(1);
    if (Image* backdrop = _images[0].get()) backdrop->gameObject()->SetActive(false);
    Image* panel = _images[1].get();
    Ref<ModificationsPause> self(this);
    // The button comes back only after the panel has gone; until it is in place the state stays
    // SlidingOut and Pause is ignored.
    auto back = [self] {
        if (!self) return;
        Tween::LocalMoveY(self->transform(), 0, 0.2f)->OnComplete([self] {
            if (!self) return;
            self->_state = State::Playing;
            // The backdrop is already switched off here; taking it to 0 lets the next Pause fade
            // it in from clear instead of from 0.7.
            if (Image* backdrop = self->_images[0].get()) UiTweens::Fade(backdrop, 0, 0.2f);
        });
    };
    if (panel)
        Tween::LocalMoveX(panel->transform(), -2000, 0.2f)->OnComplete(back);
    else
        back();
}

void ModificationsPause::Return() {
    if (_state == State::Leaving) return;
    KillSlides();
    // No method leaves this state: further taps on pause, continue or return do nothing, so the
    // entrance is loaded once.
    _state = State::Leaving;
    Time::SetTimeScale(1);
    Image* panel = _images[1].get();
    Ref<ModificationsPause> self(this);
    auto leave = [self] {
        if (!self) return;
        if (Image* backdrop = self->_images[0].get()) UiTweens::Fade(backdrop, 0, 0.2f);
        Tween::LocalMoveY(self->transform(), 0, 0.2f)->OnComplete([self] {
            if (!self) return;
            if (Image* backdrop = self->_images[0].get()) backdrop->gameObject()->SetActive(false);
            SingletonNormal<SceneMgr>::Instance()->LoadNextScene("游戏入口");
        });
    };
    if (panel)
        Tween::LocalMoveX(panel->transform(), -1500, 0.2f)->OnComplete(leave);
    else
        leave();
}

// While the menu is Leaving only the flag changes, because Continue returns at once.
void ModificationsPause::SetTimeScaleBool(bool b) {
    _timescale = b;
    Continue();
}

}  // namespace lh
