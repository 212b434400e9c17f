/*
 * Runs one level from switching on its layout to its single result. Start picks the layout by the
 * stored index and subscribes to the clock messages; CreateShape passes the layout's shapes to
 * PFOnClickCtrl and the UI. Messages from PFOnClickCtrl then start and stop the clock whose time
 * decides the stars. Victory and Fail share the flags _isWon and isFail_, so whichever comes first
 * settles the level and later calls of either do nothing.
 */
#include "games/penguin/PFMgr.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/penguin/PFJsonConfig.h"
#include "games/penguin/PFLevelCtrl.h"
#include "games/penguin/PFOnClickCtrl.h"
#include "games/penguin/PFUI.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/store/Prefs.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "shell/ads/UI_ShowAd.h"

namespace lh {

int PFMgr::StarsFor(float seconds) {
    // The limits belong to the lower rating: exactly 20 s gives two stars and exactly 50 s gives
    // one.
    if (seconds < 20) return 3;
    if (seconds < 50) return 2;
    return 1;
}

int PFMgr::ReadLevelIndex() {
    const int stored = Prefs::GetInt("PFLevelIndex", 0);
    const int index = std::clamp(stored, 0, kLevelCount - 1);
    if (index != stored) Prefs::SetInt("PFLevelIndex", index);
    return index;
}

void PFMgr::Awake() {
    _instance = this;
}

void PFMgr::Start() {
    // The flag is static, so it outlives this object and the next level's PFMgr does not start the
    // music again.
    if (!IsPlayBGM) {
        IsPlayBGM = true;
        AudioManager::Instance()->PlayBGM("PFBGN1");
    }
    _index = ReadLevelIndex();
    if (static_cast<size_t>(_index) < _levels.size())
        if (GameObject* level = _levels[static_cast<size_t>(_index)].get()) {
            level->SetActive(true);
            auto* ctrl = level->GetComponent<PFLevelCtrl>();
            // A layout without a PFLevelCtrl counts as broken too. CreateShape then hands out no
            // shapes, so the clock messages that depend on them do not come from placing.
            _levelBroken = !ctrl || !ctrl->IsValid();
        }
    MessageCenter::AddMsgListener("PFOnStartTime", Listen(this, &PFMgr::OnStartTime));
    MessageCenter::AddMsgListener("PFOnStopTime", Listen(this, &PFMgr::OnStopTime));
    MessageCenter::AddMsgListener("PFOnTipsHand", Listen(this, &PFMgr::OnTipsHand));
}

void PFMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener("PFOnStartTime", Listen(this, &PFMgr::OnStartTime));
    MessageCenter::RemoveMsgListener("PFOnStopTime", Listen(this, &PFMgr::OnStopTime));
    MessageCenter::RemoveMsgListener("PFOnTipsHand", Listen(this, &PFMgr::OnTipsHand));
}

void PFMgr::Update() {
    // Time runs from the first shape's arrival until the shape list is used up. PFOnStartTime
    // comes again with each later shape and changes nothing, so the slide-in of those shapes
    // counts as placing time.
    if (!_isTime || _isEndTime) return;
    if (PFUI* ui = _ui.get(); ui && ui->HoldsPlay()) return;  // the child is reading, not placing
    _time += Time::deltaTime();
}

void PFMgr::OnStartTime(const MessageEntity*) {
    _isTime = true;
}

void PFMgr::OnStopTime(const MessageEntity*) {
    _isEndTime = true;
}

void PFMgr::OnTipsHand(const MessageEntity* me) {
    // After a failure the hand stays as it is. A message without a bool as its first value is
    // ignored.
    if (isFail_ || !me || me->Count() < 1 || !(*me)[0].IsBool()) return;
    if (GameObject* hand = _handTips.get()) hand->SetActive((*me)[0].AsBool());
}

void PFMgr::CreateShape() {
    if (_levelBroken || static_cast<size_t>(_index) >= _levels.size()) return;
    GameObject* level = _levels[static_cast<size_t>(_index)].get();
    auto* ctrl = level ? level->GetComponent<PFLevelCtrl>() : nullptr;
    if (!ctrl) return;
    // OnSetType brings in the first shape at once, so it is the start of play and not just a
    // setter.
    if (PFOnClickCtrl* click = _onClickScr.get()) click->OnSetType(ctrl->GetTpyes(), ctrl->GetAcidRainTime());
    if (PFUI* ui = _ui.get()) ui->SetTipsType(ctrl->GetTpyes());
}

void PFMgr::SetIsShape(bool isShape) {
    if (PFOnClickCtrl* click = _onClickScr.get()) click->SetIsShape(isShape);
}

void PFMgr::NextType() {
    if (PFUI* ui = _ui.get()) ui->NextTips();
}

void PFMgr::CreateNextShapeUI(const std::string& shapeName) {
    if (PFUI* ui = _ui.get()) ui->NextShapeUI(shapeName);
}

ParticleEffect* PFMgr::Sparkle() const {
    return gameObject()->GetComponentInChildren<ParticleEffect>(true);
}

void PFMgr::Victory() {
    if (isFail_ || _isWon) return;
    _isWon = true;
    if (GameObject* next = _nextUI.get()) next->SetActive(true);
    if (UI_ShowAd* ad = UI_ShowAd::Instance()) ad->LoadNShow(false);
    AudioManager::Instance()->PlayEffect("胜利");
    MessageCenter::DispatchMessage("PFOnPlayPenguinDb", MessageEntity({}, std::string("Happy")));
    if (ParticleEffect* fx = Sparkle()) fx->Play();
    // Must run before _index moves on, because the rating is saved under _index. After a win on
    // level index 14, the rating goes to 14, _wonIndex is 14 and _index wraps to 0.
    JudgeStar();
    _wonIndex = _index;
    _index = _index + 1 > kLevelCount - 1 ? 0 : _index + 1;
    Prefs::SetInt("PFLevelIndex", _index);
    FailCount = 0;
    PFUI::IsHelp = false;
}

void PFMgr::JudgeStar() {
    _star = StarsFor(_time);
    Log::Debug("保护企鹅: " + std::to_string(_star) + " stars");
    PFJsonConfig::Instance()->SetJson(_index, _star);
    auto full = Sprites::Load("UI/StarFull"), empty = Sprites::Load("UI/StarEmpty");
    // Two stars over three images give full, full, empty.
    for (size_t i = 0; i < _starImages.size(); ++i)
        if (Image* img = _starImages[i].get()) img->SetSprite(static_cast<int>(i) < _star ? full : empty);
}

void PFMgr::Fail() {
    if (isFail_ || _isWon) return;
    isFail_ = true;
    if (UI_ShowAd* ad = UI_ShowAd::Instance()) ad->LoadNShow(false);
    AudioManager::Instance()->PlayEffect("游戏结束");
    if (GameObject* again = _againUI.get()) again->SetActive(true);
    if (ParticleEffect* fx = Sparkle()) fx->Stop();
    // The callback captures nothing and touches static members alone, so it does not depend on
    // this object's state.
    WaitToDoSomething::Instance()->WaitForTimeToDo(0, this, [] {
        ++FailCount;
        PFUI::IsHelp = false;
    });
}

void PFMgr::SetMask() {
    if (GameObject* mask = GameObject::Find("遮罩"))
        if (auto* sr = mask->GetComponent<SpriteRenderer>()) UiTweens::Fade(sr, 0.75f, 1);
}

}  // namespace lh
