// The more-games list (rows of apps, the back button, the one-time tip) and the column of hub icons.
#include <string>

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/DownTipsForOnce.h"
#include "shell/panels/ListDragScroll.h"
#include "shell/panels/MoreOfUsCanvas.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/PanelWarmUp.h"
#include "shell/panels/UIMoreGameItemMgr.h"
#include "shell/panels/UIMoreGamePanelMgr.h"
#include "shell/panels/UI_More.h"

namespace lh {

using namespace panelkit;

namespace {

constexpr Color kInk{0.29f, 0.2f, 0.15f, 1};
// The list's back button is as large as a pause menu's buttons: over a paused game (the recommendation
// pop-up) one press of it gives the menu back.
constexpr float kBackSize = 200;

// One row: the app's icon and its name; the panel renames it after the app.
GameObject* BuildRow() {
    Button* row = UIFactory::CreateButton("preItem", nullptr, "UI/PanelSmall", "", {0, 0}, {410, 470});
    if (Transform* label = row->transform()->Find("Text")) label->gameObject()->SetActive(false);
    // The icon takes no presses itself, which leaves them to the row's button.
    UIFactory::CreateImage("Icon", row->transform(), "", {0, 50}, {260, 260})->SetRaycastTarget(false);
    Words("Name", row->transform(), "", 44, {0, -160}, {380, 90}, kInk);
    return row->gameObject();
}

// Builds the one-time tip inside the caller's BuildScope and hides it before that scope ends.
// DownTipsForOnce speaks when enabled and asks for the store page at its next update, so it must
// not come alive while the list is being built.
GameObject* BuildTip(Transform* parent) {
    GameObject* tip = UIFactory::CreateObject("goShowOnce", parent, {0, 0}, {1920, 1080});
    tip->GetComponent<RectTransform>()->Stretch();
    Image* dim = Mask("mask", tip->transform());
    // At 0.7 opacity the list stays visible behind the tip.
    dim->SetColor({1, 1, 1, 0.7f});
    UIFactory::CreateImage("bubble", tip->transform(), "UI/PanelSmall", {0, 40}, {900, 420})
        ->SetRaycastTarget(false);
    WordPicture("更多提示", tip->transform(), {0, 90});
    Image* finger = UIFactory::CreateImage("finger", tip->transform(), "UI/Finger", {0, -120}, {150, 190});
    finger->SetRaycastTarget(false);
    tip->AddComponent<DownTipsForOnce>();
    tip->SetActive(false);
    return tip;
}

}  // namespace

// Fills `root` from back to front, the mask first and the tip last, so that the tip lies over the
// list and the back button. The components come after the objects they refer to.
void BuildMoreGameList(GameObject* root) {
    BuildScope scope;  // the managers wake with their fields set
    Transform* t = root->transform();
    Mask("mask", t);
    WordPicture("更多游戏标题", t, {0, 400});
    // This width is a starting value: ListDragScroll reads the row's width at each update, so it
    // follows a later change.
    GameObject* container =
        UIFactory::CreateObject("container", t, {0, -40}, {2 * UIMoreGamePanelMgr::kRowWidth, 520});
    Image* shelf = UIFactory::CreateImage("shelf", container->transform(), "UI/Panel", {0, 0}, {900, 520},
                                          {1, 1, 1, 0.85f});
    // The shelf and the group below both stretch to the container, so they follow its width and
    // the 900 x 520 passed in does not last.
    shelf->gameObject()->GetComponent<RectTransform>()->Stretch();
    GameObject* group = UIFactory::CreateObject("groupContainer", container->transform(), {0, 0}, {900, 520});
    group->GetComponent<RectTransform>()->Stretch();
    Button* back = RoundButton("btnBack", t, "UI/Button/Back", "", {0, 0}, kBackSize);
    auto* brt = back->gameObject()->GetComponent<RectTransform>();
    // Anchored to the top left corner, the button keeps its distance on any screen shape. With its
    // centre 140 in and 130 down and a size of 200, its edges lie 40 and 30 from the screen's.
    brt->SetAnchors({0, 1}, {0, 1});
    brt->SetAnchoredPosition({140, -130});
    GameObject* tip = BuildTip(t);

    auto* mgr = root->AddComponent<UIMoreGamePanelMgr>();
    mgr->_container = container->GetComponent<RectTransform>();
    mgr->_groupContainer = group;
    // Hands over the builder function, not a finished row, so rows can be made as they are needed.
    mgr->_preItem = Prefab("preItem", &BuildRow);
    mgr->_btnBack = back;
    root->AddComponent<MoreOfUsCanvas>()->_goShowOnce = tip;
    // Placed on the root, so a press on any object below it can start a drag, while the container
    // is what moves.
    root->AddComponent<ListDragScroll>()->content = mgr->_container;
}

// Returns the inner panel, not the canvas. Only the panel is switched off, so the canvas and the
// PanelWarmUp on it stay active while the list is hidden, and callers show or hide the list
// through the returned object.
GameObject* BuildMoreGameCanvas() {
    Canvas* canvas = UIFactory::CreateCanvas("MoreGameCanvas", {1920, 1080}, 0.5f, kPanelSortingOrder);
    canvas->gameObject()->AddComponent<PanelWarmUp>()->catalogueIcons = true;
    GameObject* panel = UIFactory::CreateObject("moreGamePanel", canvas->transform(), {0, 0}, {1920, 1080});
    ModalPanel::Mark(panel);
    panel->GetComponent<RectTransform>()->Stretch();
    BuildMoreGameList(panel);
    panel->SetActive(false);
    return panel;
}

// Builds four icons and the button that opens the list. With `placed` the icons stand at their
// final heights and are active; without it they wait, inactive, 200 below the strip's foot.
UIMoreGameItemMgr* BuildMoreGameIcons(Transform* strip, GameObject* listPanel, bool placed) {
    // The manager is added before its icons exist, so the scope has to last until all its fields
    // are filled.
    BuildScope scope;
    auto* mgr = strip->gameObject()->AddComponent<UIMoreGameItemMgr>();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        GameObject* item = UIFactory::CreateObject("items" + n, strip, {0, 0}, {130, 130});
        auto* rt = item->GetComponent<RectTransform>();
        // Anchored to the middle of the strip's lower edge, so the heights below count upwards
        // from there.
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        const float placedY = UIMoreGameItemMgr::kStepY * static_cast<float>(i + 1);
        rt->SetAnchoredPosition({0, placed ? placedY : -200.0f});
        UIFactory::CreateImage("icon", item->transform(), "", {0, 0}, {130, 130});
        GameObject* fx = UIFactory::CreateObject("fx", item->transform(), {0, 0}, {10, 10});
        fx->AddComponent<ParticleEffect>()->Load("Effects/Sparkle");
        item->SetActive(placed);
        // The order is from the bottom up: element 0 stands one step above the foot, element 3
        // four steps.
        mgr->_items.emplace_back(item);
    }
    Button* more = RoundButton("btnMorePanel", strip, "UI/Button/More", "", {0, 0}, 140);
    auto* mrt = more->gameObject()->GetComponent<RectTransform>();
    mrt->SetAnchors({0.5f, 0}, {0.5f, 0});
    // One step above the fourth icon, plus 20 to make room for the larger button (140 against
    // 130).
    mrt->SetAnchoredPosition({0, UIMoreGameItemMgr::kStepY * 5 + 20});
    mgr->_btnMorePanel = more;
    mgr->_moreGamePanel = listPanel;
    mgr->_uiMore = strip->gameObject()->AddComponent<UI_More>();
    return mgr;
}

}  // namespace lh
