/*
 * Fills a side-by-side list with one row per catalogue app and turns a click on a row into a
 * message carrying that app's package. Start copies the shared catalogue, builds the rows and
 * wires the back button; OnClickItem later finds the entry through the row's object name.
 */
#include "shell/panels/UIMoreGamePanelMgr.h"

#include "core/AudioManager.h"
#include "core/EventTriggerListener.h"
#include "core/LanguageLocalization.h"
#include "core/MessageCenter.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/panels/UIMoreGameConfig.h"

namespace lh {

void UIMoreGamePanelMgr::Start() {
    SpreadUIList = UIMoreGameConfig::Instance()->SpreadUIList();
    GameObject* group = _groupContainer.get();
    // Rows are built only into an empty group, so existing children are kept and not doubled.
    if (group && group->transform()->childCount() == 0 && _preItem) {
        for (size_t k = 0; k < SpreadUIList.size(); ++k) {
            const SpreadUINode& entry = SpreadUIList[k];
            GameObject* row = _preItem.Instantiate(group->transform());
            if (!row) break;
            if (Transform* icon = row->transform()->Find("Icon"))
                if (auto* img = icon->gameObject()->GetComponent<Image>())
                    img->LoadSprite("Sprite/" + entry.Sprite);
            if (Transform* name = row->transform()->Find("Name"))
                if (auto* text = name->gameObject()->GetComponent<Text>())
                    text->SetText(LanguageLocalization::IsChinese ? entry.Name : entry.GlobalName);
            row->transform()->SetLocalScale({1, 1, 1});
            // Always the Chinese Name, even when the label shows GlobalName, because OnClickItem
            // matches on it.
            row->SetName(entry.Name);
            // Rows stand side by side from the group's left edge.
            if (auto* rt = row->GetComponent<RectTransform>()) {
                // Anchored to the left edge at mid-height, row centres fall at x = 225, 675, 1125
                // and so on.
                rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                rt->SetAnchoredPosition({kRowWidth * (static_cast<float>(k) + 0.5f), 0});
            }
            EventTriggerListener::Get(row)->onClick = [this](GameObject* go) { OnClickItem(go); };
            // The first two rows fit the container as built. Five apps widen it three times, by
            // 1350 in all.
            if (k >= 2 && _container) {
                Vec2 size = _container->sizeDelta();
                _container->SetSizeDelta({size.x + kRowWidth, size.y});
            }
        }
    }
    if (_btnBack)
        _btnBack->onClick.AddListener([this] {
            AudioManager::Instance()->PlayEffect("按钮");
            gameObject()->SetActive(false);
        });
}

void UIMoreGamePanelMgr::OnClickItem(GameObject* row) {
    if (!row) return;
    const std::string name = row->name();
    for (const SpreadUINode& entry : SpreadUIList) {
        if (entry.Name != name) continue;
        Log::Debug("name=====" + entry.Name);
        Log::Debug("packageName=====" + entry.Packname);
        MessageCenter::DispatchMessage("MoreOfUsCanvas_OpenApp", MessageEntity("", entry.Packname));
    }
}

}  // namespace lh
