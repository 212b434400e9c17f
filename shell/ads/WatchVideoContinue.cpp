/*
 * Runs the continue offer from opening to one of two published outcomes, continue or exit. Opening
 * slides and fades the pictures in and ends in the attention animation; the continue button asks
 * the host for a video and raises the flag that lets one answer through. TakeAnswer drops, parks
 * or applies an answer, and Update releases a parked one once time runs again. Apply then starts
 * the countdown, publishes the exit, or swaps the offer for the load-failure notice, whose button
 * publishes the exit.
 */
#include "shell/ads/WatchVideoContinue.h"

#include "core/LanguageLocalization.h"
#include "core/MessageCenter.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

namespace {

void ShowLocalised(Image* image, const char* name) {
    if (!image) return;
    image->SetSprite(LanguageLocalization::GetSprite(name));
    // The native size comes from the sprite, so it is taken after the swap.
    image->SetNativeSize();
}

Image* ImageOf(Button* button) {
    return button ? button->gameObject()->GetComponent<Image>() : nullptr;
}

}  // namespace

void WatchVideoContinue::Awake() {
    _instance = this;
    // The host addresses the panel by this name (a template copy would be "...(Clone)").
    gameObject()->SetName("WatchVideoContinue");
    // The host finds these methods by the quoted strings, so renaming a C++ method must leave them
    // as they are. The string argument of each call is dropped.
    ExposeMethod("AfterVideoBasketBall", [this](const std::string&) { AfterVideoBasketBall(); });
    ExposeMethod("FailVideoBasketBall", [this](const std::string&) { FailVideoBasketBall(); });
    ExposeMethod("ShowLoadFail", [this](const std::string&) { ShowLoadFail(); });
    ExposeMethod("CloseWatchVideo", [this](const std::string&) { CloseWatchVideo(); });
}

void WatchVideoContinue::Start() {
    ajc = HostActivity::Current();
    if (_watchVideoContinue) ajc.Call("InitVideoAds");
    if (Button* b = _continuebtn.get()) b->onClick.AddListener([this] { WatchVideoBasketBall(); });
    if (Button* b = _exitBtn.get())
        b->onClick.AddListener([this] {
            Log::Debug("看广告 按否");
            _videoAsked = false;  // the offer is given up: a late answer changes nothing
            // Time runs again before the exit is published, so its listeners do not start from a
            // standstill.
            Time::SetTimeScale(1);
            if (GameObject* ui = _continueUI.get()) ui->SetActive(false);
            PublishExit();
        });
    if (Button* b = _showloadfailbtn.get())
        b->onClick.AddListener([this] {
            Time::SetTimeScale(1);
            if (GameObject* ui = _showloadfailUI.get()) ui->SetActive(false);
            PublishExit();
        });
}

void WatchVideoContinue::SetContinueUI(int dgindex, bool /*b*/) {
    _dgindex = dgindex;
    Image* title = _textIsChinese.get();
    ShowLocalised(title, "奖励界面UI");
    ShowLocalised(ImageOf(_continuebtn.get()), "是");
    ShowLocalised(ImageOf(_exitBtn.get()), "否");
    if (GameObject* ui = _continueUI.get()) ui->SetActive(true);
    // The title's parent is the backdrop that the rest of the method moves, so without a title the
    // panel is shown with no animation.
    if (!title) return;
    Transform* backdrop = title->transform()->parent();
    UiTweens::Fade(title, 1, 0.5f);
    if (!backdrop) return;
    if (Image* back = backdrop->gameObject()->GetComponent<Image>()) UiTweens::Fade(back, 1, 0.5f);
    // The tween can outlive the panel, so the callback holds a Ref and checks it instead of
    // capturing `this`.
    Ref<WatchVideoContinue> self(this);
    Tween::LocalMoveY(backdrop, 0, 0.5f)->SetEase(Ease::InOutBack)->OnComplete([self] {
        WatchVideoContinue* me = self.get();
        if (!me) return;
        if (Image* yes = ImageOf(me->_continuebtn.get())) UiTweens::Fade(yes, 1, 0.5f);
        if (Image* no = ImageOf(me->_exitBtn.get())) UiTweens::Fade(no, 1, 0.5f);
        me->StartAttentionAnimation();
    });
}

// Runs once per panel. The loops below are endless (-1), so a second opening must not stack
// another set on the same pictures.
void WatchVideoContinue::StartAttentionAnimation() {
    if (_continueBtnAnim) return;
    _continueBtnAnim = true;
    Button* yes = _continuebtn.get();
    if (yes) yes->gameObject()->SetActive(true);
    if (GameObject* tv = _tV.get()) tv->SetActive(true);
    if (Image* warn = _jingGao.get()) UiTweens::Fade(warn, 0, 0.5f)->SetLoops(-1, LoopType::Restart);
    if (GameObject* tv = _tV.get())
        Tween::PunchRotation(tv->transform(), 20, 0.5f, 10, 1)->SetLoops(-1, LoopType::Yoyo);
    // Yoyo plays every other pass backwards: the button grows to 1.2 and shrinks back without a
    // jump.
    if (yes) Tween::Scale(yes->transform(), Vec3{1.2f, 1.2f, 1.2f}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
}

void WatchVideoContinue::WatchVideoBasketBall() {
    if (!ajc) ajc = HostActivity::Current();
    // Both flags are set before the host is called, so an answer that arrives during the call
    // already finds them.
    _videoAsked = true;
    _askedWhilePaused = Time::timeScale() == 0;
    ajc.Call("ShowVideoAD");
    Log::Debug("看广告继续");
}

void WatchVideoContinue::AfterVideoBasketBall() {
    TakeAnswer(Answer::Watched, "AfterVideoBasketBall");
}

void WatchVideoContinue::FailVideoBasketBall() {
    TakeAnswer(Answer::NotWatched, "FailVideoBasketBall");
}

void WatchVideoContinue::ShowLoadFail() {
    TakeAnswer(Answer::LoadFailed, "ShowLoadFail");
}

void WatchVideoContinue::TakeAnswer(Answer answer, const char* method) {
    if (!_videoAsked) {
        Log::Warning(std::string("WatchVideoContinue: ") + method + " without a video asked for; ignored");
        return;
    }
    // Cleared even when the answer has to wait, so a second answer cannot replace the parked one.
    // Example: asked at time scale 1, then paused, the answer goes to _deferred; asked at scale 0
    // and still at 0, it is applied at once.
    _videoAsked = false;
    if (Time::timeScale() == 0 && !_askedWhilePaused) {
        Log::Debug(std::string("WatchVideoContinue: ") + method + " waits for the pause to end");
        _deferred = answer;
        return;
    }
    Apply(answer);
}

void WatchVideoContinue::Update() {
    // Runs under a time scale of 0 as well, so it sees a pause end.
    if (Time::timeScale() == 0) return;
    _askedWhilePaused = false;  // time runs: a pause from now on is a later one
    if (_deferred == Answer::None) return;
    // Copied and cleared first, so that the parked answer is applied a single time.
    Answer answer = _deferred;
    _deferred = Answer::None;
    Apply(answer);
}

void WatchVideoContinue::Apply(Answer answer) {
    GameObject* offer = _continueUI.get();
    switch (answer) {
        case Answer::Watched:
            Time::SetTimeScale(1);
            if (offer) offer->SetActive(false);
            if (Image* r = _reciprocalUI.get()) r->gameObject()->SetActive(true);
            StartCoroutine(Countdown());
            break;
        case Answer::NotWatched:
            Time::SetTimeScale(1);
            if (offer) offer->SetActive(false);
            PublishExit();
            break;
        // The time scale is left as it is here; the notice's own button sets it to 1 and publishes
        // the exit.
        case Answer::LoadFailed:
            if (GameObject* ui = _showloadfailUI.get()) ui->SetActive(true);
            if (offer) offer->SetActive(false);
            break;
        case Answer::None:
            break;
    }
}

// Walks the pictures from the last to the first, one a second: with three, elements 2, 1 and 0 are
// shown and the continue messages follow after about 3 s. An empty list publishes at once. Each
// picture shrinks from double size in 0.3 s and fades in 0.5 s, so it is gone at about 0.8 s,
// before the next one.
Routine WatchVideoContinue::Countdown() {
    for (size_t i = _reciprocalPres.size(); i >= 1; --i) {
        if (Image* r = _reciprocalUI.get()) {
            UiTweens::Fade(r, 1, 0.1f);
            r->transform()->SetLocalScale({2, 2, 2});
            r->SetSprite(_reciprocalPres[i - 1]);
            r->SetNativeSize();
            Ref<Image> image(r);
            Tween::Scale(r->transform(), Vec3{1, 1, 1}, 0.3f)->SetEase(Ease::OutBounce)->OnComplete([image] {
                if (Image* img = image.get()) UiTweens::Fade(img, 0, 0.5f);
            });
        }
        co_await Wait(1);
    }
    PublishContinue();
}

// Changes the shared flag alone: the offer, a pending answer and the time scale stay as they are.
void WatchVideoContinue::CloseWatchVideo() {
    IsWatchVideo = false;
}

void WatchVideoContinue::PublishContinue() {
    MessageCenter::DispatchMessage("MVContinuePFPenguin");
    MessageCenter::DispatchMessage("WVContinueBasketball");
}

void WatchVideoContinue::PublishExit() {
    MessageCenter::DispatchMessage("WVExitBasketball");
}

}  // namespace lh
