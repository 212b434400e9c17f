/*
 * Drives the panels around the page and passes the child's taps on to the manager. A level runs in
 * a loop: the manager shows the hint through Tips, a tap on it leads to the countdown, wrong taps
 * come in through Chance, and SetNextBtn or SetAgainUI ends the round. The next button closes the
 * loop by asking the manager for another level, while the again button reloads the scene. Most
 * steps wait for a tween to complete, and buttons are disabled meanwhile so that one tap counts
 * once.
 */
#include "games/characters/ModificationsUI.h"

#include "core/AudioManager.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "games/characters/CharactersScene.h"
#include "games/characters/MddificationsNorPro.h"
#include "games/characters/ModificationsManager.h"
#include "games/characters/ModificationsPause.h"
#include "platform/anim/Armature.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ads/UI_ShowAd.h"

namespace lh {

void ModificationsUI::Start() {
    // The manager's start-up comes first and starts this one; on our own only without a manager.
    ModificationsManager* mgr = ModificationsManager::Instance();
    // A manager that has not started yet will call StartUp itself, so nothing is done here in that
    // case.
    if (!mgr || mgr->startedUp()) StartUp();
}

void ModificationsUI::StartUp() {
    // Both Start and the manager can get here. A second pass would bind each listener twice, and
    // one tap would then act twice.
    if (_startedUp) return;
    _startedUp = true;
    if (RectTransform* player = _player.get())
        _playerDB = player->gameObject()->GetComponentInChildren<Armature>(true);
    // _nextUI is the button's parent, the part that slides; the parent of _nextUI is the panel
    // that SetNextBtn and OnNextClick switch on and off.
    if (Button* next = _nextBtn.get())
        if (Transform* parent = next->transform()->parent())
            _nextUI = parent->gameObject()->GetComponent<RectTransform>();
    if (GameObject* tips = _tips.get()) {
        // The order of this list matters: the fades skip entry 0, and Tips puts the character's
        // picture into entry 3. Inactive children are included, so the panel may start hidden.
        for (Image* img : tips->GetComponentsInChildren<Image>(true)) _tipsUIs.emplace_back(img);
        _fontCount = tips->GetComponentInChildren<Text>(true);
        _tipsBtn = tips->GetComponent<Button>();
    }
    Ref<ModificationsUI> self(this);
    if (Button* b = _tipsBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->OnTipsClick();
        });
    if (Button* b = _againBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->OnAgainClick();
        });
    if (Button* b = _nextBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->OnNextClick();
        });
    for (auto& exit : _exitBtns)
        if (Button* b = exit.get())
            b->onClick.AddListener([] { SingletonNormal<SceneMgr>::Instance()->LoadNextScene("游戏入口"); });
    // Comes last because the manager may show the hint panel right away, which needs the parts
    // found and the buttons bound above.
    if (_isTipsStart) {
        _isTipsStart = false;
        if (GameObject* mask = _mask.get()) mask->SetActive(false);
        if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->Tips();
    }
}

// ---- hint panel --------------------------------------------------------------------------------

void ModificationsUI::Tips(std::shared_ptr<Sprite> font, int count) {
    if (GameObject* tips = _tips.get()) tips->SetActive(true);
    for (size_t i = 1; i < _tipsUIs.size(); ++i)
        if (Image* img = _tipsUIs[i].get()) UiTweens::Fade(img, 1, 0.5f);
    if (_tipsUIs.size() > 3)
        if (Image* img = _tipsUIs[3].get()) img->SetSprite(std::move(font));
    Text* text = _fontCount.get();
    if (!text) return;
    text->SetText(std::to_string(count));
    Ref<ModificationsUI> self(this);
    UiTweens::Fade(text, 1, 0.5f)->OnComplete([self] {
        // The hint can be closed only once it is fully visible; OnTipsClick takes this back on the
        // first tap.
        if (Button* b = self ? self->_tipsBtn.get() : nullptr) b->SetInteractable(true);
    });
}

void ModificationsUI::OnTipsClick() {
    if (Button* b = _tipsBtn.get()) b->SetInteractable(false);
    for (size_t i = 1; i < _tipsUIs.size(); ++i)
        if (Image* img = _tipsUIs[i].get()) UiTweens::Fade(img, 0, 0.5f);
    Text* text = _fontCount.get();
    if (!text) return;
    Ref<ModificationsUI> self(this);
    // The text fades as long as the images, 0.5 s, so its completion stands for the whole panel.
    // Only then does the countdown begin.
    UiTweens::Fade(text, 0, 0.5f)->OnComplete([self] {
        if (!self) return;
        if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->Reciprocal();
        if (GameObject* tips = self->_tips.get()) tips->SetActive(false);
    });
}

// ---- clock and chances -------------------------------------------------------------------------

void ModificationsUI::SetTime(float time) {
    MddificationsNorPro* clock = MddificationsNorPro::Instance();
    if (!clock) return;
    // Zero is a signal, not a progress value: it goes to SetPro, and any other number goes to
    // SetProgress.
    if (time != 0)
        clock->SetProgress(time);
    else
        clock->SetPro(false);
}

void ModificationsUI::Chance(bool b) {
    GameObject* chance = _chance.get();
    if (!b) {
        // _child is the index of the next icon to use up, so 2 means three chances. It is reset
        // even when there are no icons to restore.
        _child = 2;
        if (!chance) return;
        for (Transform* icon : chance->transform()->children()) {
            Tween::Scale(icon, Vec3{1, 1, 1}, 0.2f);
            if (auto* img = icon->gameObject()->GetComponent<Image>()) UiTweens::Fade(img, 1, 0.2f);
        }
        return;
    }
    // Icons go from last to first: three wrong taps use 2, 1 and 0 and leave -1, and the fourth
    // one ends the level here, without a visit from the teacher.
    if (_child < 0) {
        if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->Fail();
        return;
    }
    if (chance && _child < chance->transform()->childCount()) {
        Transform* icon = chance->transform()->GetChild(_child);
        Tween::Scale(icon, Vec3{2, 2, 2}, 0.5f);
        if (auto* img = icon->gameObject()->GetComponent<Image>()) UiTweens::Fade(img, 0, 0.5f);
    }
    // The chance is spent even if there was no icon to fade. No new visit starts while the teacher
    // is sliding out, as two moves would pull at the same x position.
    --_child;
    if (!isPlayerExit1) TeacherComes();
}

// A visit has three parts: slide in to -200, stay for a time taken from the animation, slide out
// to 800. isPlayerExit is set only during the slide in and isPlayerExit1 only during the slide
// out; while the teacher stands there both are false, so another wrong tap can start a fresh
// visit.
void ModificationsUI::TeacherComes() {
    RectTransform* player = _player.get();
    isPlayerExit = true;
    float stay = 0;
    if (Armature* bone = _playerDB.get()) {
        bone->Play("3", 1);
        // In seconds: an animation of 5 s gives a stay of 2 s. Without an armature the stay is 0.
        stay = bone->Duration("3") - 3;
    }
    if (!player) {
        isPlayerExit = false;
        return;
    }
    Ref<ModificationsUI> self(this);
    UiTweens::AnchorMoveX(player, -200, 0.1f)->OnComplete([self, stay] {
        if (!self) return;
        self->isPlayerExit = false;
        WaitToDoSomething::Instance()->WaitForTimeToDo(stay, self.get(), [self] {
            // A new visit may be sliding in when this wait ends. Leaving is then skipped, and the
            // new visit sets up its own wait.
            if (!self || self->isPlayerExit) return;
            RectTransform* p = self->_player.get();
            if (!p) return;
            self->isPlayerExit1 = true;
            UiTweens::AnchorMoveX(p, 800, 0.1f)->OnComplete([self] {
                if (!self) return;
                self->isPlayerExit1 = false;
                if (!self->isPlayerExit)
                    if (Armature* bone = self->_playerDB.get()) bone->Play("Static", 1);
            });
        });
    });
}

// ---- next and again ----------------------------------------------------------------------------

void ModificationsUI::SetNextBtn(const std::string& /*DBName*/) {
    Log::Debug("----------------文字找茬成功加广告-----------");
    UI_ShowAd::Instance()->LoadNShow(false);
    RectTransform* nextUI = _nextUI.get();
    if (!nextUI) return;
    if (Transform* panel = nextUI->transform()->parent()) panel->gameObject()->SetActive(true);
    // OnNextClick disabled the button on the previous level, so it has to be enabled again for
    // this one.
    if (Button* b = _nextBtn.get()) b->SetInteractable(true);
    if (RectTransform* db = _nextDB.get())
        Tween::LocalMoveY(db->transform(), 0, 0.5f)->SetEase(Ease::InOutBack);
    UiTweens::AnchorMoveY(nextUI, 0, 0.5f)->SetEase(Ease::InOutBack);
}

void ModificationsUI::OnNextClick() {
    // One press moves on one level, however fast the child taps again.
    if (Button* b = _nextBtn.get()) b->SetInteractable(false);
    if (AudioManager* am = AudioManager::Instance()) am->PlayEffect("下一关");
    if (RectTransform* db = _nextDB.get()) Tween::LocalMoveY(db->transform(), 500, 0.5f);
    RectTransform* nextUI = _nextUI.get();
    if (!nextUI) return;
    Ref<ModificationsUI> self(this);
    UiTweens::AnchorMoveY(nextUI, -500, 0.5f)->OnComplete([self] {
        if (!self) return;
        if (RectTransform* n = self->_nextUI.get())
            if (Transform* panel = n->transform()->parent()) panel->gameObject()->SetActive(false);
        // The next level is asked for only after the slide of 0.5 s, when the panel is already off
        // and cannot cover the new hint.
        if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->Tips();
    });
}

void ModificationsUI::SetAgainUI() {
    Log::Debug("----------------文字找茬失败加广告-----------");
    UI_ShowAd::Instance()->LoadNShow(false);
    // This also runs Continue, so a pause menu that is open or sliding in is put away, the board
    // is shown and time runs again before the panel slides in.
    if (ModificationsPause* pause = _pause.get()) pause->SetTimeScaleBool(false);
    if (GameObject* mask = _againMask.get()) mask->SetActive(true);
    GameObject* again = _againUI.get();
    if (!again) return;
    again->SetActive(true);
    Tween::LocalMoveY(again->transform(), 100, 0.5f)->SetEase(Ease::OutBack);
    if (Button* b = _againBtn.get())
        if (Transform* bar = b->transform()->parent())
            Tween::LocalMoveY(bar, -250, 0.5f)->SetEase(Ease::OutBack);
}

// Reloading the scene gives the level objects fresh state, which a retry needs because the
// manager's Fail acts once per scene. IsMiniGame has to match the scene this object sits in, or
// the button opens the other mode.
void ModificationsUI::OnAgainClick() {
    SceneManager::LoadScene(IsMiniGame ? CharactersScene::kMiniGame : CharactersScene::kLevelGame);
}

}  // namespace lh
