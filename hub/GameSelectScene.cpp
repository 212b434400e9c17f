// The hub "关卡选择": the room with the desk and its telephone, the help board, the role, the confirm
// button, the hint finger, the mini-game panel and the "more" button with its items.
#include <string>

#include "hub/GameSelectMgr.h"
#include "hub/HubTemplates.h"
#include "hub/HubWorld.h"
#include "hub/UIMiniGameMgr.h"
#include "hub/UIMoreMgr.h"
#include "platform/anim/Armature.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/MiniGameShow.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/SpreadUI.h"

namespace lh {

namespace {

using hub::WorldArmature;
using hub::WorldSprite;

Button* RoundButton(const std::string& name, Transform* parent, const std::string& pad,
                    const std::string& icon, Vec2 pos, float size) {
    Button* b = UIFactory::CreateButton(name, parent, pad, "", pos, {size, size});
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    if (!icon.empty())
        UIFactory::CreateImage("icon", b->transform(), icon, {0, 6}, {size * 0.62f, size * 0.62f})
            ->SetRaycastTarget(false);
    return b;
}

void BuildMiniGamesAndMore() {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f, 5);
    Transform* root = canvas->transform();

    GameObject* panel = UIFactory::CreateObject("goMiniGame", root, {0, 0}, {600, 200});
    auto* prt = panel->GetComponent<RectTransform>();
    // Pivot on the right edge: at the "aside" x of -460 the whole panel is past the screen's left edge.
    prt->SetAnchors({0, 1}, {0, 1});
    prt->SetPivot({1, 1});
    prt->SetAnchoredPosition({830, -24});
    UIFactory::CreateImage("frame", panel->transform(), "UI/Panel", {0, 0}, {600, 200}, {1, 1, 1, 0.92f})
        ->SetRaycastTarget(false);
    auto* games = panel->AddComponent<UIMiniGameMgr>();
    const char* icons[3] = {"Hub/Sprites/Penguin", "Hub/Sprites/Ball", "Hub/Sprites/Pencil"};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] =
            RoundButton("btnGame" + std::to_string(i + 1), panel->transform(), "Hub/Sprites/GameButton",
                        icons[i], {-190.0f + 190.0f * static_cast<float>(i), 0}, 160);
    games->_btnGame1 = buttons[0];
    games->_btnGame2 = buttons[1];
    games->_btnGame3 = buttons[2];

    Button* more = RoundButton("btn", root, "UI/Button/More", "", {0, 0}, 160);
    auto* mrt = more->gameObject()->GetComponent<RectTransform>();
    mrt->SetAnchors({0, 1}, {0, 1});
    mrt->SetAnchoredPosition({120, -124});
    auto* moreMgr = more->gameObject()->AddComponent<UIMoreMgr>();
    moreMgr->_goMiniGame = prt;
    // Settings, language and more games.
    const char* items[3] = {"UI/Button/Settings", "Hub/Sprites/Globe", "Hub/Sprites/GamesGrid"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        GameObject* place = UIFactory::CreateObject("trans" + n, more->transform(),
                                                    {190.0f * static_cast<float>(i + 1), 0}, {10, 10});
        Button* item = RoundButton("Items" + n, more->transform(), items[i], "", {0, 0}, 150);
        moreMgr->_trans.push_back(place);
        moreMgr->_items.push_back(item->gameObject());
    }
    // The more-games item follows the remote more-games switch.
    root->gameObject()->AddComponent<MiniGameShow>()->miniGame = moreMgr->_items.back();

    // The items open the settings panel, the language panel and the list of more games.
    const ShellPanels panels = BuildShellPanels();
    GameObject* list = BuildMoreGameCanvas();
    Ref<SpreadUI> spread(panels.spread);
    const Ref<GameObject> targets[2] = {panels.settings, panels.language};
    for (int i = 0; i < 2; ++i) {
        Ref<GameObject> target = targets[i];
        moreMgr->_items[static_cast<size_t>(i)]->GetComponent<Button>()->onClick.AddListener(
            [spread, target] {
                if (spread) spread->Show(target.get());
            });
    }
    Ref<GameObject> listRef(list);
    moreMgr->_items[2]->GetComponent<Button>()->onClick.AddListener([listRef] {
        if (GameObject* l = listRef.get()) l->SetActive(true);
    });
}

void BuildGameSelect() {
    Camera::main().backgroundColor = {1, 0.96f, 0.88f, 1};
    WorldSprite("room", "Hub/Sprites/Room", {0, 0, 0}, -10);

    auto* mgr = GameObject::Create("GameSelectMgr")->AddComponent<GameSelectMgr>();
    mgr->_deskBone = WorldArmature("deskBone", "Hub/Armatures/Desk", {-3.6f, -4.9f, 0}, 1.0f, 1);
    // Between the mini-game panel and the picture on the wall, clear of the role's hat.
    Armature* board = WorldArmature("helpBoardBone", "Hub/Armatures/HelpBoard", {1.45f, -0.95f, 0}, 0.82f, 3);
    board->gameObject()->SetActive(false);
    mgr->_helpBoardBone = board;
    mgr->_roleBone = WorldArmature("roleBone", "Hub/Armatures/Helper", {1.2f, -4.7f, 0}, 1.6f, 4);

    GameObject* confirm =
        WorldSprite(GameSelectMgr::kConfirmName, "Hub/Sprites/ConfirmButton", {4.5f, -2.5f, 0}, 2);
    confirm->AddComponent<BoxCollider2D>()->SetSize({2.0f, 2.0f});

    BuildFingerTips();
    BuildMiniGamesAndMore();
}

SceneRegistrar reg("关卡选择", &BuildGameSelect);

}  // namespace

}  // namespace lh
