/*
 * Keeps one flag, _isShow, and on each click flips it and starts tweens that carry the items and
 * the panel to the matching end state. Start must run first, since it folds the items and records
 * the panel's resting place.
 */
#include "hub/UIMoreMgr.h"

#include "core/AudioManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace lh {

void UIMoreMgr::Start() {
    if (_goMiniGame) _miniGamePosX = _goMiniGame->anchoredPosition().x;
    _btn = gameObject()->GetComponent<Button>();
    for (auto& item : _items)
        if (item) item->transform()->SetLocalScale({0, 0, 0});
    if (_btn) _btn->onClick.AddListener([this] { Toggle(); });
}

void UIMoreMgr::Toggle() {
    AudioManager::Instance()->PlayEffect("按钮");
    const bool wasShown = _isShow;
    _isShow = !_isShow;
    for (size_t i = 0; i < _items.size(); ++i) {
        GameObject* item = _items[i].get();
        if (!item) continue;
        if (wasShown) {
            Tween::LocalMove(item->transform(), {0, 0, 0}, 0.2f);
            Tween::Scale(item->transform(), Vec3{0, 0, 0}, 0.3f);
        } else {
            // An item beyond the end of _trans, or with an empty place, still grows to full size
            // but stays where it is.
            GameObject* place = i < _trans.size() ? _trans[i].get() : nullptr;
            if (place) Tween::LocalMove(item->transform(), place->transform()->localPosition(), 0.2f);
            Tween::Scale(item->transform(), Vec3{1, 1, 1}, 0.5f);
        }
    }
    if (_goMiniGame)
        UiTweens::AnchorMoveX(_goMiniGame.get(), _isShow ? kMiniGameAsideX : _miniGamePosX, 0.2f);
}

}  // namespace lh
