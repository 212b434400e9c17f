/*
 * Runs a level by messages: waking loads the saved level and subscribes, Start puts out the first
 * ball and basket, and each "NextBall" brings another pair. Collected letters are counted, and the
 * fourth ends the level as a win. _isFinishCurLevel gates both CreateBall and CreateBasket, so
 * once it is set nothing new appears until "WVContinueBasketball" clears it.
 */
#include "games/shooting/BasketBallMgr.h"

#include "core/AudioManager.h"
#include "core/GameHelper.h"
#include "core/MessageCenter.h"
#include "games/shooting/BasketMove.h"
#include "games/shooting/CountdownCtrl.h"
#include "games/shooting/PlayerCtrl.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "platform/base/Input.h"
#include "platform/base/Random.h"
#include "platform/scene/Camera.h"
#include "platform/store/Prefs.h"

namespace lh {

void BasketBallMgr::Awake() {
    Init();
    MessageCenter::AddMsgListener("NextBall", Listen(this, &BasketBallMgr::OnNextBall));
    MessageCenter::AddMsgListener("GetLetter", Listen(this, &BasketBallMgr::OnGetLetter));
    MessageCenter::AddMsgListener("FinishCurLevel", Listen(this, &BasketBallMgr::OnFinishCurLevel));
    MessageCenter::AddMsgListener("WVContinueBasketball",
                                  Listen(this, &BasketBallMgr::OnWVCOntinueBasketball));
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

void BasketBallMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener("NextBall", Listen(this, &BasketBallMgr::OnNextBall));
    MessageCenter::RemoveMsgListener("GetLetter", Listen(this, &BasketBallMgr::OnGetLetter));
    MessageCenter::RemoveMsgListener("FinishCurLevel", Listen(this, &BasketBallMgr::OnFinishCurLevel));
    MessageCenter::RemoveMsgListener("WVContinueBasketball",
                                     Listen(this, &BasketBallMgr::OnWVCOntinueBasketball));
}

void BasketBallMgr::Init() {
    int level = Prefs::GetInt("CurLevel", 0);
    // A missing or out-of-range save becomes level 1 and is written back. Later code relies on 1
    // to 9: level - 1 indexes _levelGoal, and set must stay within 0 to 2.
    if (level < 1 || level > 9) {
        level = 1;
        Prefs::SetInt("CurLevel", level);
    }
    _curLevel = level;
    if (_curLevel > 5) {
        if (_scene2) _scene2->SetActive(true);
    } else if (_scene1) {
        _scene1->SetActive(true);
    }
    // Integer division, so level 5 gives 4 / 3 = 1. Ball sets and backgrounds change at different
    // levels: level 6 already has the second background but still uses set 1.
    int set = (_curLevel - 1) / 3;  // 0: levels 1-3, 1: 4-6, 2: 7-9
    static const char* const kSuffix[] = {"", "2", "3"};
    _curBallPref = _preBalls[static_cast<size_t>(set)];
    if (PlayerCtrl* p = _curPlayer.get()) p->_animAdd = kSuffix[set];
}

void BasketBallMgr::Start() {
    // Drawn before the first basket, because CreateLetter takes the letter order from _indexArr
    // and makes nothing while it is empty.
    _indexArr = GameHelper::RandomTheNum(4);
    CreateBall(_curBallPref);
    CreateBasket();
    SetUIData(_curLevel);
    AudioManager::Instance()->PlayBGM("BGM1");
}

void BasketBallMgr::Update() {
    if (Input::GetKeyDown(Key::A)) QuickFinishLevel();
}

void BasketBallMgr::SetUIData(int level) {
    MessageCenter::DispatchMessage("SetUIData",
                                   MessageEntity({}, level, _levelGoal[static_cast<size_t>(level - 1)]));
}

void BasketBallMgr::OnNextBall(const MessageEntity*) {
    CreateBall(_curBallPref);
    CreateBasket();
}

void BasketBallMgr::OnFinishCurLevel(const MessageEntity*) {
    // Only stops further spawning; the ball and basket already in play stay.
    _isFinishCurLevel = true;
}

void BasketBallMgr::OnGetLetter(const MessageEntity*) {
    // _index is both the number of letters collected and the place in _indexArr of the next one. A
    // letter that is missed does not advance it, so the same letter is offered again later.
    ++_index;
    if (_index == 4) QuickFinishLevel();
}

void BasketBallMgr::OnWVCOntinueBasketball(const MessageEntity*) {
    // Must be cleared first, or CreateBall and CreateBasket below would return at once.
    _isFinishCurLevel = false;
    // Lifts the clock off zero, where its Update stops counting.
    if (GameObject* cd = GameObject::Find("CountDown"))
        if (auto* ctrl = cd->GetComponentInChildren<CountdownCtrl>()) ctrl->TotalTime = 30;
    // CreateBasket removes the old basket itself, but CreateBall only replaces its reference, so
    // the old ball has to be destroyed here.
    if (GameObject* ball = _curBall.get()) Destroy(ball);
    CreateBall(_curBallPref);
    CreateBasket();
}

void BasketBallMgr::QuickFinishLevel() {
    // The flag blocks new balls and the message halts the clock, so a level that is already won
    // cannot run out of time and count as lost as well.
    _isFinishCurLevel = true;
    MessageCenter::DispatchMessage("Countdown", MessageEntity({}, false));
    if (GameObject* ps = _psCanvas.get()) ps->SetActive(true);
    if (GameObject* ui = GameObject::Find("UIBasketBallCanvas"))
        if (auto* mgr = ui->GetComponent<UIBasketBallMgr>()) mgr->LoadLevel(true, 4, true);
}

void BasketBallMgr::CreateBall(const Prefab& pref) {
    if (_isFinishCurLevel) return;
    // Made at the launch point, where its start hook puts it as well: a ball made during a physics
    // step (after a miss) meets the next step before it starts, and elsewhere its body could enter the
    // basket's goal.
    if (GameObject* bp = GameObject::Find("BallPoint")) {
        const Vec3 p = bp->transform()->position();
        _curBall = pref.Instantiate(Vec3{p.x, p.y, 0});
    } else {
        _curBall = pref.Instantiate();
    }
}

void BasketBallMgr::CreateBasket() {
    if (_isFinishCurLevel) return;
    // The old basket and its letter go together, which keeps at most one of each in play.
    if (GameObject* b = _curBasket.get()) Destroy(b);
    if (GameObject* l = _curLetter.get()) Destroy(l);
    float x = Random::Range(0.0f, 3.0f);
    float y = Random::Range(-2.5f, 6.0f);
    _curBasket = _preBasket.Instantiate(Vec3{x, y, 0});
    // Stays empty unless CreateLetter fills it below.
    _curLetter = nullptr;
    // Ten outcomes, 0 to 9: 0 and 1 bring a letter, 2 a sideways swing, 3 a vertical one, and 4 to
    // 9 a plain still basket. A basket with a letter is therefore never set moving here.
    int r = Random::Range(0, 10);
    GameObject* basket = _curBasket.get();
    BasketMove* move = basket ? basket->GetComponent<BasketMove>() : nullptr;
    if (r == 0 || r == 1) {
        CreateLetter();
    } else if (r == 2) {
        if (move) move->MoveHorizontal();
    } else if (r == 3) {
        if (move) move->MoveVertical();
    }
}

void BasketBallMgr::CreateLetter() {
    // Nothing is made once the letters or the drawn order run out.
    if (_index >= static_cast<int>(_letters.size()) || _index >= static_cast<int>(_indexArr.size())) return;
    GameObject* basket = _curBasket.get();
    if (!basket) return;
    size_t which = static_cast<size_t>(_indexArr[static_cast<size_t>(_index)]);
    if (which >= _letters.size()) return;
    // Places the letter left of the basket, between 1 below and 3 above it in whole units. A
    // basket at (1, 2) with dx = -2.8 and dy = 3 puts it at (-1.8, 5).
    float dx = Random::Range(-3.0f, -2.5f);
    int dy = Random::Range(-1, 4);
    _curLetter =
        _letters[which].Instantiate(basket->transform()->position() + Vec3{dx, static_cast<float>(dy), 0});
}

}  // namespace lh
