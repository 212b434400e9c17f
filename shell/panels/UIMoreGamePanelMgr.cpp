/*
 * Builds one row per catalogue app from a template, lays the rows out for the screen and publishes
 * the chosen app's package. Start first creates the rows as a horizontal strip and then, on a
 * screen that is not LandscapeLeft, lets FitPortrait rearrange the same rows into a scaled grid.
 * Each row's object name carries the entry's Name, which OnClickItem uses to find the package.
 */
#include "shell/panels/UIMoreGamePanelMgr.h"

#include <algorithm>

#include <algorithm>
#include "core/AudioManager.h"
#include "core/EventTriggerListener.h"
#include "core/LanguageLocalization.h"
#include "core/MessageCenter.h"

#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/panels/UIMoreGameConfig.h"

namespace lh {

void UIMoreGamePanelMgr::Start() {
    SpreadUIList = UIMoreGameConfig::Instance()->SpreadUIList();
    GameObject* group = _groupContainer.get();
    // Only an empty group is filled, so rows that already stand in the scene are neither doubled
    // nor given clicks here.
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
            // This is Name even when the label shows GlobalName, because OnClickItem compares with
            // Name in either language.
            row->SetName(entry.Name);
            // Rows stand side by side from the group's left edge.
            if (auto* rt = row->GetComponent<RectTransform>()) {
                rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                // The half puts the position at the middle of the row's slot: 225 for the first
                // row, 675 for the second, 1125 for the third.
                rt->SetAnchoredPosition({kRowWidth * (static_cast<float>(k) + 0.5f), 0});
            }
            EventTriggerListener::Get(row)->onClick = [this](GameObject* go) { OnClickItem(go); };
            // The first two rows fit the width the container was built with. Five apps add three
            // widths, 3 x 450 = 1350.
            if (k >= 2 && _container) {
                Vec2 size = _container->sizeDelta();
                _container->SetSizeDelta({size.x + kRowWidth, size.y});
            }
        }
    }
    // Has to follow the loop, since FitPortrait counts and moves the rows that exist by then.
    if (Screen::orientation() != ScreenOrientation::LandscapeLeft) FitPortrait();
    if (_btnBack)
        _btnBack->onClick.AddListener([this] {
            AudioManager::Instance()->PlayEffect("按钮");
            gameObject()->SetActive(false);
        });
}

// A portrait screen is too narrow for a strip of rows: they stand two abreast, line under line, below
// the title, scaled down as far as the lines need to fit above the bottom edge.
void UIMoreGamePanelMgr::FitPortrait() {
    GameObject* group = _groupContainer.get();
    RectTransform* box = _container.get();
    Canvas* canvas = Canvas::Of(gameObject());
    if (!group || !box || !canvas) return;
    // Brings the canvas up to date before its scale factor is read; the width and height below are
    // screen pixels divided by that factor.
    canvas->UpdateLayout();
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;
    const int count = group->transform()->childCount();
    // Rounds up, so five rows need (5 + 2 - 1) / 2 = 3 lines. No rows give 0 lines, and the return
    // below keeps the fit from dividing by a zero height.
    const int lines = (count + kPortraitColumns - 1) / kPortraitColumns;
    if (lines == 0) return;
    const Vec2 size{kPortraitColumns * kRowWidth, static_cast<float>(lines) * kRowHeight};
    for (int k = 0; k < count; ++k)
        if (auto* rt = group->transform()->GetChild(k)->gameObject()->GetComponent<RectTransform>()) {
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetAnchoredPosition({kRowWidth * (static_cast<float>(k % kPortraitColumns) + 0.5f),
                                     -kRowHeight * (static_cast<float>(k / kPortraitColumns) + 0.5f)});
        }
    // From under the title (its foot 320 above the middle) to a margin above the bottom edge.
    constexpr float kTop = 280, kMargin = 60;
    const float room = height / 2 + kTop - kMargin;
    // The tightest limit wins, and 1 keeps the rows from being enlarged. On a 1080 x 2340 canvas
    // with three lines, the width allows 960 / 900 and the height 1390 / 1470, so fit is about
    // 0.95.
    const float fit = std::min({1.0f, (width - 2 * kMargin) / size.x, room / size.y});
    box->SetSizeDelta(size);
    box->transform()->SetLocalScale({fit, fit, 1});
    // With a centred pivot and anchor, half the scaled height below kTop keeps the top edge at 280
    // whatever the fit. In the example above the centre is at 280 - 695 = -415 and the bottom edge
    // at -1110, 60 above the screen's edge at -1170.
    box->SetAnchoredPosition({0, kTop - size.y * fit / 2});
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
