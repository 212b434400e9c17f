/*
 * Gives each icon in the row a catalogue app, brings the row in when a message arrives and handles
 * its clicks. Awake copies the catalogue and registers the listener, Start binds sprites, names
 * and clicks to the icons, and the message handler activates and moves them after a delay. The
 * object name links an icon to its entry: Start writes it and OnClickItem looks it up. Binding and
 * fly-in share the EnoughEntries check, so icons without an app do not appear through the message.
 */
#include "shell/panels/UIMoreGameItemMgr.h"

#include "core/AudioManager.h"
#include "core/EventTriggerListener.h"
#include "core/GameHelper.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/panels/UIMoreGameConfig.h"
#include "shell/panels/UI_More.h"

namespace lh {

void UIMoreGameItemMgr::Awake() {
    _spreadUIList = UIMoreGameConfig::Instance()->SpreadUIList();
    MessageCenter::AddMsgListener("ShowMoreGameItem", Listen(this, &UIMoreGameItemMgr::OnShowMoreGameItem));
}

void UIMoreGameItemMgr::OnDestroy() {
    // Built from the same object and method as in Awake, so that the removal names the listener
    // that was added.
    MessageCenter::RemoveMsgListener("ShowMoreGameItem",
                                     Listen(this, &UIMoreGameItemMgr::OnShowMoreGameItem));
}

void UIMoreGameItemMgr::Start() {
    if (EnoughEntries()) {
        // The values are used as indices into the list, so the first _items.size() of them must
        // lie between 0 and the list size minus one.
        const std::vector<int> order = GameHelper::RandomTheNum(static_cast<int>(_spreadUIList.size()));
        for (size_t i = 0; i < _items.size(); ++i) {
            GameObject* item = _items[i].get();
            // An unset icon still uses up its index, so the others keep their places and their
            // share of the order.
            if (!item) continue;
            const SpreadUINode& entry = _spreadUIList[static_cast<size_t>(order[i])];
            if (Transform* first = item->transform()->GetChild(0))
                if (auto* img = first->gameObject()->GetComponent<Image>())
                    img->LoadSprite("Sprite/" + entry.Sprite);
            // The click handler finds the entry by this name, so renaming an icon later would
            // break its click.
            item->SetName(entry.Name);
            EventTriggerListener::Get(item)->onClick = [this](GameObject* go) { OnClickItem(go); };
        }
    }
    if (_btnMorePanel)
        _btnMorePanel->onClick.AddListener([this] {
            AudioManager::Instance()->PlayEffect("按钮");
            if (GameObject* panel = _moreGamePanel.get()) panel->SetActive(true);
        });
}

void UIMoreGameItemMgr::OnShowMoreGameItem(const MessageEntity* /*me*/) {
    if (!EnoughEntries()) return;
    WaitToDoSomething::Instance()->WaitForTimeToDo(kFlyDelay, this, [this] {
        for (size_t i = 0; i < _items.size(); ++i) {
            GameObject* item = _items[i].get();
            if (!item) continue;
            item->SetActive(true);
            if (auto* rt = item->GetComponent<RectTransform>())
                UiTweens::AnchorMoveY(rt, kStepY * static_cast<float>(i + 1), kFlySeconds)
                    ->SetEase(Ease::OutBack);
        }
    });
}

void UIMoreGameItemMgr::OnClickItem(GameObject* item) {
    if (!item) return;
    const std::string name = item->name();
    for (const SpreadUINode& entry : _spreadUIList) {
        if (entry.Name != name) continue;
        Log::Debug("name=====" + entry.Name);
        Log::Debug("packageName=====" + entry.Packname);
        if (UI_More* more = _uiMore.get()) more->GoToApp(entry.Packname);
        // The effect does not depend on the store opener: it plays even when _uiMore is unset.
        if (auto* fx = item->GetComponentInChildren<ParticleEffect>()) fx->Play();
    }
}

}  // namespace lh
