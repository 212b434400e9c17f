/*
 * Slides the new basket in when the step is enabled, then lets the manager scale it out of the way
 * and back around the rim close-up. Awake must find the basket before OnEnable moves it.
 */
#include "games/repair/RepairBasketballLoadingBaskets.h"

#include "core/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/tween/Tween.h"

namespace lh {

void RepairBasketballLoadingBaskets::Awake() {
    if (Transform* second = transform()->GetChild(1)) _baskets = second->gameObject();
}

void RepairBasketballLoadingBaskets::OnEnable() {
    if (_baskets) Tween::LocalMoveX(_baskets->transform(), 6.2f, 0.5f);
}

void RepairBasketballLoadingBaskets::SetBaskets(float /*x*/, bool b) {
    GameObject* basket = _baskets.get();
    if (!basket) return;
    if (b) {
        basket->SetActive(true);
        Tween::Scale(basket->transform(), 1.0f, 1.5f);
        return;
    }
    // The basket may be gone when the 1.5 s tween ends, so the callback tests a handle, not the
    // raw pointer.
    Ref<GameObject> handle(basket);
    Tween::Scale(basket->transform(), 1.5f, 1.5f)->OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
}

void RepairBasketballLoadingBaskets::SetComplete(bool b) {
    if (Transform* first = transform()->GetChild(0)) first->gameObject()->SetActive(b);
    Log::Debug("把篮球架装上音效");
    AudioManager::Instance()->PlayEffect("Put");
}

}  // namespace lh
