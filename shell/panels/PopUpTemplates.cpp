// The three timed pop-ups, registered as templates "自动弹出游戏推荐Canvas" (the more-games list),
// "自动弹出评分Canvas" (rate us) and "自动弹出小游戏点击提示Canvas" (a finger at the more-games entry).
#include <string>

#include "core/LanguageLocalization.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/MiniGameCilckMe.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/RateUsCanvas.h"

namespace lh {

using namespace panelkit;

namespace {

constexpr int kPopUpSortingOrder = 150;
constexpr float kPressSize = 200;

GameObject* BuildRecommendation() {
    Canvas* canvas =
        UIFactory::CreateCanvas("自动弹出游戏推荐Canvas", {1920, 1080}, 0.5f, kPopUpSortingOrder);
    BuildMoreGameList(canvas->gameObject());
    ModalPanel::Mark(canvas->gameObject());  // up from its opening until it closes
    return canvas->gameObject();
}

// A word button whose press area is as tall as the pause menu's buttons under the pop-up, so that one
// press of a small finger closes it; the word picture keeps its own size in the middle.
Button* BigWordButton(const std::string& name, Transform* parent, Vec2 pos) {
    Button* b = UIFactory::CreateButton(name, parent, "", "", pos, {360, kPressSize});
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    if (auto* area = b->gameObject()->GetComponent<Image>()) area->SetColor({1, 1, 1, 0});
    WordPicture(name, b->transform(), {0, 0});
    return b;
}

GameObject* BuildRateUs() {
    BuildScope scope;
    Canvas* canvas = UIFactory::CreateCanvas("自动弹出评分Canvas", {1920, 1080}, 0.5f, kPopUpSortingOrder);
    Transform* root = canvas->transform();
    auto* rate = root->gameObject()->AddComponent<RateUsCanvas>();
    Image* mask = Mask("goMask", root);
    ModalPanel::Mark(mask->gameObject());
    GameObject* panel = UIFactory::CreateObject("goRateUsPannel", root, {0, 0}, {900, 560});
    UIFactory::CreateImage("back", panel->transform(), "UI/Panel", {0, 0}, {900, 560});
    WordPicture("评分标题", panel->transform(), {0, 260});
    for (int i = 0; i < 5; ++i)
        UIFactory::CreateImage("star" + std::to_string(i), panel->transform(), "UI/StarFull",
                               {-280.0f + 140.0f * static_cast<float>(i), 60}, {120, 120})
            ->SetRaycastTarget(false);
    Button* like = BigWordButton("喜欢", panel->transform(), {-200, -150});
    Button* dont = BigWordButton("不喜欢", panel->transform(), {200, -150});
    mask->gameObject()->SetActive(false);
    panel->SetActive(false);
    rate->_goMask = mask->gameObject();
    rate->_goRateUsPannel = panel;
    Ref<RateUsCanvas> self(rate);
    like->onClick.AddListener([self] {
        if (self) self->Like();
    });
    dont->onClick.AddListener([self] {
        if (self) self->DontLike();
    });
    return root->gameObject();
}

// The finger slides towards the more-games entries at the left of the screen (the start screen's
// column of apps, the hub's "more" button).
GameObject* BuildClickMe() {
    BuildScope scope;
    Canvas* canvas =
        UIFactory::CreateCanvas("自动弹出小游戏点击提示Canvas", {1920, 1080}, 0.5f, kPopUpSortingOrder);
    Transform* root = canvas->transform();
    auto* hint = root->gameObject()->AddComponent<MiniGameCilckMe>();
    GameObject* lane = UIFactory::CreateObject("lane", root, {0, 0}, {10, 10});
    auto* lrt = lane->GetComponent<RectTransform>();
    lrt->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The lane gives the finger's tween a local origin 260 left of the screen's left edge. The
    // finger starts at 820, which is 560 in from the edge, and MiniGameCilckMe slides it to 500,
    // which is 240 in. Moving the lane shifts both ends of the slide.
    lrt->SetAnchoredPosition({-260, 120});
    Image* finger =
        UIFactory::CreateImage("imageFinger", lane->transform(), "UI/Finger", {820, 0}, {190, 240});
    finger->SetRaycastTarget(false);
    finger->transform()->SetLocalRotationZ(90);  // pointing left
    hint->imageFinger = finger->gameObject()->GetComponent<RectTransform>();
    return root->gameObject();
}

// These names must equal the template names in LoadMoreOfUs, which puts "Prefabs/" in front when
// it looks them up. A name that does not match only logs a warning, and that pop-up stays away for
// the rest of the run.
PrefabRegistrar regRec("自动弹出游戏推荐Canvas", &BuildRecommendation);
PrefabRegistrar regRate("自动弹出评分Canvas", &BuildRateUs);
PrefabRegistrar regMini("自动弹出小游戏点击提示Canvas", &BuildClickMe);

}  // namespace

}  // namespace lh
