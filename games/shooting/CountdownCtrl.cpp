/*
 * Counts the level down in whole seconds while following the current backboard. "Countdown" starts
 * or halts it and "CleanShot" adds time. At zero it announces the end of the level, then either
 * offers a video or fails the level; "WVExitBasketball" leads to the same failure.
 */
#include "games/shooting/CountdownCtrl.h"

#include <string>

#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "platform/base/Time.h"
#include "platform/ui/Text.h"
#include "shell/ads/UI_ShowAd.h"
#include "shell/ads/WatchVideoContinue.h"

namespace lh {

int CountdownCtrl::BonusSeconds(int index) {
    switch (index) {
        case 0:
            return 2;
        case 1:
            return 4;
        case 2:
            return 8;
        default:
            return 0;
    }
}

void CountdownCtrl::Awake() {
    MessageCenter::AddMsgListener("CleanShot", Listen(this, &CountdownCtrl::OnCleanShot));
    MessageCenter::AddMsgListener("Countdown", Listen(this, &CountdownCtrl::OnCountdown));
    MessageCenter::AddMsgListener("WVExitBasketball", Listen(this, &CountdownCtrl::OnWVExitBasketball));
    _txtTime = gameObject()->GetComponentInChildren<Text>(true);
}

void CountdownCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener("CleanShot", Listen(this, &CountdownCtrl::OnCleanShot));
    MessageCenter::RemoveMsgListener("Countdown", Listen(this, &CountdownCtrl::OnCountdown));
    MessageCenter::RemoveMsgListener("WVExitBasketball", Listen(this, &CountdownCtrl::OnWVExitBasketball));
}

void CountdownCtrl::OnCleanShot(const MessageEntity* me) {
    // The first value is the bonus index, not seconds: index 2 with 10 s left gives 18. The label
    // shows it at the next tick.
    if (me && me->Count() > 0) TotalTime += BonusSeconds((*me)[0].AsInt());
}

void CountdownCtrl::OnCountdown(const MessageEntity* me) {
    if (me && me->Count() > 0) _isStartCountdown = (*me)[0].AsBool();
}

void CountdownCtrl::OnWVExitBasketball(const MessageEntity*) {
    GameFail();
}

void CountdownCtrl::Update() {
    // Each new basket brings a new backboard, so an empty reference is looked up again. This comes
    // before the countdown check, so the clock follows the basket even while halted.
    if (!_backBoard) {
        _backBoard = GameObject::FindWithTag("Backboard");
    } else {
        transform()->SetPosition(_backBoard->transform()->position() + Vec3{0.75f, 0.75f, 0});
    }
    if (!_isStartCountdown || TotalTime <= 0) return;
    _timer -= Time::deltaTime();
    if (_timer > 0) return;
    // Restarts at a full second instead of carrying the remainder over, so one long frame costs a
    // single second.
    _timer = 1;
    TotalTime -= 1;
    if (Text* t = _txtTime.get()) t->SetText(std::to_string(TotalTime));
    if (TotalTime != 0) return;
    // Sent before the offer, so no new ball or basket appears while the panel waits for an answer.
    MessageCenter::DispatchMessage("FinishCurLevel");
    // The first time-out tests 0 + 1 <= 1 and makes the offer; the second tests 1 + 1 <= 1 and
    // fails the level.
    if (IsWatchVedio && _watchVedioCount + 1 <= 1) {
        ++_watchVedioCount;
        if (WatchVideoContinue* panel = WatchVideoContinue::Instance()) {
            // A child who cannot read hears what the offer is.
            if (VoiceManager* vm = VoiceManager::Instance()) vm->PlayVoices(kOfferVoice);
            panel->SetContinueUI(0, true);
        } else {
            GameFail();  // no panel in this scene: nothing could ever answer the offer
        }
    } else {
        if (IsWatchVedio) ++_watchVedioCount;
        GameFail();
    }
}

void CountdownCtrl::GameFail() {
    UI_ShowAd::Instance()->LoadNShow(false);
    if (GameObject* ui = GameObject::Find("UIBasketBallCanvas"))
        if (auto* mgr = ui->GetComponent<UIBasketBallMgr>()) mgr->LoadLevel(false, 3, false);
}

}  // namespace lh
