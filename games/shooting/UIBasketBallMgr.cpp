/*
 * Turns game messages into the score display and decides when a shooting level is over. SetUIData
 * supplies the level and the goal and opens the tips, and it must arrive before the first Score
 * message because a goal of 0 counts as reached. Score and CleanShot messages both add points, but
 * only the former checks for a win. Every ending passes through LoadLevel, which shows the outcome
 * and starts a timer, and then through ReloadNow, which fades in a cover and loads the scene
 * again. Two flags, _levelEnded and _reloading, let each of those stages happen once.
 */
#include "games/shooting/UIBasketBallMgr.h"

#include <string>

#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/shooting/BasketBall_CommonProgress.h"
#include "games/shooting/ShootingResultPanel.h"
#include "games/shooting/UITipsCtrl.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

namespace {
// The picture of a banner: a UI image, or a sprite when the banner lives in the world.
Color ColorOf(GameObject* go) {
    if (auto* img = go->GetComponent<Image>()) return img->color();
    if (auto* sr = go->GetComponent<SpriteRenderer>()) return sr->color();
    return Color::white();
}
// An object with neither kind of picture is left as it is, matching the white that ColorOf returns
// for it.
void SetColorOf(GameObject* go, Color c) {
    if (auto* img = go->GetComponent<Image>()) img->SetColor(c);
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->SetColor(c);
}
}  // namespace

void UIBasketBallMgr::Awake() {
    MessageCenter::AddMsgListener("SetUIData", Listen(this, &UIBasketBallMgr::OnSetUIData));
    MessageCenter::AddMsgListener("Score", Listen(this, &UIBasketBallMgr::OnScore));
    MessageCenter::AddMsgListener("CleanShot", Listen(this, &UIBasketBallMgr::OnCleanShot));
    MessageCenter::AddMsgListener("GetLetter", Listen(this, &UIBasketBallMgr::OnGetLetter));
    if (Text* t = _txtCurScore.get()) t->SetText(std::to_string(_curScore));
}

// Removal builds each listener again from the same object and method, so every name and method
// pair here must mirror the one in Awake. A pair left out would keep a destroyed scoreboard
// registered.
void UIBasketBallMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener("SetUIData", Listen(this, &UIBasketBallMgr::OnSetUIData));
    MessageCenter::RemoveMsgListener("Score", Listen(this, &UIBasketBallMgr::OnScore));
    MessageCenter::RemoveMsgListener("CleanShot", Listen(this, &UIBasketBallMgr::OnCleanShot));
    MessageCenter::RemoveMsgListener("GetLetter", Listen(this, &UIBasketBallMgr::OnGetLetter));
}

void UIBasketBallMgr::OnSetUIData(const MessageEntity* me) {
    // Value 0 is the level and value 1 the goal; a shorter message changes nothing.
    if (!me || me->Count() < 2) return;
    _curLevel = (*me)[0].AsInt();
    _targetScore = (*me)[1].AsInt();
    if (Text* t = _txtCurLevel.get()) t->SetText(std::to_string(_curLevel));
    // The bar's maximum is the goal itself, so Score can pass it plain points without converting
    // them.
    if (BasketBall_CommonProgress* bar = BasketBall_CommonProgress::Instance())
        bar->MaxProgress = static_cast<float>(_targetScore);
    if (GameObject* tips = _goTips.get()) {
        // BuildTips leaves the panel inactive, so it is switched on before its controller is given
        // the goal.
        tips->SetActive(true);
        if (auto* ctrl = tips->GetComponent<UITipsCtrl>()) ctrl->ShowTips(_targetScore);
    }
}

void UIBasketBallMgr::Score() {
    // Caps the score at the goal: with a goal of 5, a sixth point changes neither the number nor
    // the bar.
    if (_curScore >= _targetScore) return;
    ++_curScore;
    if (Text* t = _txtCurScore.get()) t->SetText(std::to_string(_curScore));
    if (BasketBall_CommonProgress* bar = BasketBall_CommonProgress::Instance())
        bar->SetProgress(static_cast<float>(_curScore));
}

void UIBasketBallMgr::OnScore(const MessageEntity*) {
    Score();
    // The test also passes when Score added nothing. If a clean shot lifts the score from 4 to a
    // goal of 5, the next Score message leaves it at 5 and ends the level here. Further Score
    // messages pass as well, so the two messages below can repeat, while LoadLevel ignores the
    // repeat.
    if (_curScore >= _targetScore) {
        MessageCenter::DispatchMessage("FinishCurLevel");
        MessageCenter::DispatchMessage("Countdown", MessageEntity({}, false));
        LoadLevel(true, 3, false);
    }
}

void UIBasketBallMgr::OnCleanShot(const MessageEntity* me) {
    // A message without a value gives -1, which shows the time banner with whatever picture it
    // already has.
    int index = me && me->Count() > 0 ? (*me)[0].AsInt() : -1;
    if (GameObject* go = _goCleanShot.get()) {
        // The banner rises from the current basket's backboard, wherever the basket stands or moves.
        if (GameObject* board = GameObject::FindWithTag("Backboard"))
            go->transform()->SetPosition(board->transform()->position());
        ShowUIObj(go);
    }
    ShowAddTime(index);
    Score();
}

void UIBasketBallMgr::ShowAddTime(int index) {
    GameObject* go = _goAddTime.get();
    if (!go) return;
    // Two units above the board, which keeps this banner apart from the clean-shot banner that
    // starts at the board's own position.
    if (GameObject* board = GameObject::FindWithTag("Backboard"))
        go->transform()->SetPosition(board->transform()->position() + Vec3{0, 2, 0});
    // Index 0 picks the +2 picture, 1 the +4 and 2 the +8.
    if (index >= 0 && index < static_cast<int>(_addTimeSprite.size())) {
        const auto& s = _addTimeSprite[static_cast<size_t>(index)];
        if (auto* img = go->GetComponent<Image>()) img->SetSprite(s);
        if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->SetSprite(s);
    }
    ShowUIObj(go);
}

// Plays a banner in two stages: it grows to full size in half a second, then rises 1.5 units while
// fading out over one second. The callbacks hold a Ref rather than the pointer, because the banner
// may be gone by the time they run.
void UIBasketBallMgr::ShowUIObj(GameObject* go) {
    Ref<GameObject> ref(go);
    Tween::Scale(go->transform(), Vec3::one(), 0.5f)->SetEase(Ease::OutBack)->OnComplete([ref] {
        GameObject* g = ref.get();
        if (!g) return;
        Tween::Move(g->transform(), g->transform()->position() + Vec3{0, 1.5f, 0}, 1);
        Tween::ToAlpha([ref] { return ref ? ColorOf(ref.get()) : Color::white(); },
                       [ref](Color c) {
                           if (ref) SetColorOf(ref.get(), c);
                       },
                       0, 1)
            ->SetTarget(g)
            ->OnComplete([ref] {
                // Puts the banner back to its resting state. Scale 0 hides it, and the white
                // colour restores the alpha that the fade took to 0; without it the next showing
                // would be invisible.
                GameObject* h = ref.get();
                if (!h) return;
                h->transform()->SetPosition({0, 0, 0});
                h->transform()->SetLocalScale({0, 0, 0});
                SetColorOf(h, Color::white());
            });
    });
}

void UIBasketBallMgr::OnGetLetter(const MessageEntity* me) {
    if (!me) return;
    for (auto& slot : _letters) {
        GameObject* go = slot.get();
        // The message key only has to contain the slot's name, such as "LetterO". Letters already
        // lit are skipped, so catching the same one twice has no effect.
        if (!go || go->activeSelf() || me->Key.find(go->name()) == std::string::npos) continue;
        go->SetActive(true);
        Tween::PunchScale(go->transform(), {0.2f, 0.2f, 0}, 0.3f, 10, 1);
        break;
    }
}

void UIBasketBallMgr::LoadLevel(bool isNextLevel, float delay, bool isGetFourLetters) {
    // A level ends once: a ball that rolls in after the goal, or the fourth letter and the goal in one
    // basket, must not save the level after next and skip one.
    if (_levelEnded) {
        Log::Debug("关卡已结束，忽略重复的结束");
        return;
    }
    // Set before anything else happens, so a later call cannot overwrite the outcome or start a
    // second timer.
    _levelEnded = true;
    if (isNextLevel) {
        ++_curLevel;
        // Saved before the delay starts, not at the reload. Winning level 3 stores 4, which the
        // reloaded scene can then read; a loss stores nothing.
        Prefs::SetInt("CurLevel", _curLevel);
        if (!isGetFourLetters)
            if (GameObject* v = _victoryUI.get()) v->SetActive(true);
    } else if (GameObject* d = _defeatUI.get()) {
        d->SetActive(true);
        if (auto* result = d->GetComponent<ShootingResultPanel>()) result->Show(_curScore, _targetScore);
    }
    // The try-again button may get to ReloadNow first; the _reloading flag then turns this timer's
    // call into a no-op.
    WaitToDoSomething::Instance()->WaitForTimeToDo(delay, this, [this] { ReloadNow(); });
}

void UIBasketBallMgr::ReloadNow() {
    if (!_levelEnded || _reloading) return;
    _reloading = true;
    GameObject* mask = _mask.get();
    auto reload = [this] {
        // The cover belongs to this canvas, normally at order 10, while the end panels are on
        // another at 40. Order 100 brings the cover in front of them for the load.
        if (auto* canvas = gameObject()->GetComponent<Canvas>()) canvas->SetSortingOrder(100);
        // Drops the waits still pending on the shared runner, such as LoadLevel's own timer after
        // an early retry, so that they do not fire during or after the load.
        WaitToDoSomething::Instance()->StopAllCoroutines();
        SceneManager::LoadScene(SceneManager::GetActiveSceneName());
    };
    Image* img = mask ? mask->GetComponent<Image>() : nullptr;
    // Without a cover picture there is nothing to fade, so the scene is loaded straight away.
    if (!img) {
        reload();
        return;
    }
    mask->SetActive(true);
    Ref<Image> ref(img);
    Tween::ToAlpha([ref] { return ref ? ref->color() : Color::white(); },
                   [ref](Color c) {
                       if (ref) ref->SetColor(c);
                   },
                   1, 1)
        ->SetTarget(img)
        ->OnComplete(reload);
}

}  // namespace lh
