/*
 * Shows a run of tutorial pages that are children of this object. Start picks the run from the
 * stored level index as a half-open range, from _index up to but not including _maxIndex, and sets
 * _isTipsUI; Update then turns a page for each accepted press and switches the object off at the
 * end. The order of the children in the scene is part of the logic: child 0 is shown with every
 * run, and the pages follow from child 1.
 */
#include "games/penguin/PFTipsUI.h"

#include <string>

#include "core/CheckClickUIObj.h"
#include "core/VoiceManager.h"
#include "platform/base/Input.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace lh {

namespace {
void Speak(const std::string& line) {
    if (VoiceManager* v = VoiceManager::Instance()) v->PlayVoices(line);
}
}  // namespace

void PFTipsUI::Page(int i, bool on) {
    Transform* t = transform()->GetChild(i);
    if (t) t->gameObject()->SetActive(on);
}

void PFTipsUI::Start() {
    const int level = Prefs::GetInt("PFLevelIndex", 0);
    std::string voice;
    if (level == 0 && !Tips1) {
        // Static and set as the run begins, so reloading the level halfway through does not show
        // it again.
        Tips1 = true;
        _index = 1;
        _maxIndex = 4;
        if (GameObject* pointer = _tips.get()) {
            Transform* p = pointer->transform();
            Tween::LocalMoveX(p, p->position().x + 5, 1)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::Linear);
        }
        voice = "拖动手指移动箱子";
    } else if (level == 5 && !Tips2) {
        Tips2 = true;
        _index = 4;
        _maxIndex = 5;
        voice = "跷跷板，物品掉落在跷跷板上可以产生不同的效果哦";
    } else if (level == 9 && !Tips3) {
        Tips3 = true;
        _index = 5;
        // Leaves the last child out of the run: with 7 children the limit is 6, so page 5 alone is
        // shown.
        _maxIndex = transform()->childCount() - 1;
        voice = "炸弹可以炸开旁边所有的物品";
    } else {
        return;
    }
    if (GameObject* player = _playerTips.get()) player->SetActive(true);
    Page(0, true);
    Page(_index, true);
    _isTipsUI = true;
    Speak(voice);
}

void PFTipsUI::Update() {
    if (!_isTipsUI) return;
    if (!Input::GetMouseButtonDown(0) &&
        !(Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))
        return;
    // A press on a control (a panel in front, the sun button) is that control's, not a page turn.
    if (CheckClickUIObj::CheckIsClickUIObj()) return;
    if (Transform* page = transform()->GetChild(_index)) {
        // Kept as a Ref and checked again, since the page may be gone when the slide ends half a
        // second later.
        Ref<GameObject> pageObj = page->gameObject();
        if (auto* rt = page->gameObject()->GetComponent<RectTransform>())
            UiTweens::AnchorMoveX(rt, -2000, 0.5f)->OnComplete([pageObj] {
                if (GameObject* g = pageObj.get()) g->SetActive(false);
            });
    }
    ++_index;
    // The first level starts at 1 with the limit 4, so the third press ends it; the seesaw run, 4
    // to 5, ends on its first press.
    if (_index >= _maxIndex) {
        _isTipsUI = false;
        gameObject()->SetActive(false);
        return;
    }
    // Indexes 2 and 3 come up only in the first level's run, as the other runs start at 4 and 5.
    if (_index == 2) Speak("双击箱子放到合适的位置");
    if (_index == 3) Speak("利用箱子和其他物体的掩护避开太阳伤害");
    if (Transform* page = transform()->GetChild(_index)) {
        page->gameObject()->SetActive(true);
        if (auto* rt = page->gameObject()->GetComponent<RectTransform>()) UiTweens::AnchorMoveX(rt, 0, 0.5f);
    }
}

}  // namespace lh
