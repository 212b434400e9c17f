// The entrance "游戏入口": the long-lived services of the app's start-up, the intro cartoon, the start
// screen and its two side screens.
#include "hub/EntranceMgr.h"
#include "hub/LongLivedServices.h"
#include "hub/StartGame.h"
#include "hub/TitleText.h"
#include "hub/UICartoonMgr.h"
#include "platform/anim/Armature.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/MiniGameShow.h"
#include "shell/ads/UI_ShowAd.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/SpreadUI.h"

namespace lh {

namespace {

void Anchor(GameObject* go, Vec2 anchor, Vec2 pos) {
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
}

Button* PlainButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    Button* b = UIFactory::CreateButton(name, parent, "", "", pos, size);
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    return b;
}

GameObject* BuildStartScreen() {
    Canvas* canvas = UIFactory::CreateCanvas("StartCanvas", {1920, 1080}, 0.5f, 0);
    Transform* root = canvas->transform();
    root->gameObject()->AddComponent<StartGame>();
    Image* back = UIFactory::CreateImage("back", root, "Hub/Sprites/EntranceBack", {0, 0}, {1920, 1080});
    back->gameObject()->GetComponent<RectTransform>()->Stretch();
    back->SetRaycastTarget(false);
    UIFactory::CreateImage("title", root, "Hub/Sprites/Title", {0, 250}, {1100, 330})
        ->SetRaycastTarget(false);
    Text* name =
        UIFactory::CreateText("titleText", root, "", 110, {0, 205}, {820, 160}, {0.29f, 0.2f, 0.15f, 1});
    name->SetAlignment(Text::Alignment::MiddleCenter);
    name->gameObject()->AddComponent<TitleText>();
    Button* start = PlainButton("btnStart", root, {0, -180}, {320, 320});
    start->gameObject()->GetComponent<Image>()->SetColor(Color::clear());
    GameObject* bone = UIFactory::CreateObject("bone", start->transform(), {0, 0}, {300, 300});
    bone->AddComponent<Armature>()->Load("Hub/Armatures/StartButton");
    return root->gameObject();
}

// A side screen: a frame that holds its controls.
GameObject* BuildSideScreen(const std::string& name, int order, const std::string& frame, Vec2 anchor,
                            Vec2 pos, Vec2 size) {
    Canvas* canvas = UIFactory::CreateCanvas(name, {1920, 1080}, 0.5f, order);
    Image* img = UIFactory::CreateImage("frame", canvas->transform(), frame, {0, 0}, size, {1, 1, 1, 0.6f});
    img->SetRaycastTarget(false);
    Anchor(img->gameObject(), anchor, pos);
    return canvas->gameObject();
}

void BuildShellPlaces(GameObject* tg, GameObject* xy) {
    Transform* strip = tg->transform()->Find("frame");
    strip->gameObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    // The apps fly in after the cartoon; on a visit without it they are in their places at once.
    BuildMoreGameIcons(strip, BuildMoreGameCanvas(), EntranceMgr::_isPlayCartoon);

    const ShellPanels panels = BuildShellPanels();
    Transform* box = xy->transform()->Find("frame");
    box->gameObject()->GetComponent<Image>()->SetRaycastTarget(true);
    const std::pair<const char*, GameObject*> buttons[] = {
        {"btnSettings", panels.settings}, {"btnAbout", panels.about}, {"btnLike", panels.like}};
    const char* icons[] = {"UI/Button/Settings", "UI/Button/Help", "Hub/Sprites/Heart"};
    for (int i = 0; i < 3; ++i) {
        const char* pad = i == 2 ? "Hub/Sprites/GameButton" : icons[i];
        Button* b = panelkit::RoundButton(buttons[i].first, box, pad, i == 2 ? icons[i] : "",
                                          {-150.0f + 150.0f * static_cast<float>(i), 0}, 130);
        Ref<SpreadUI> spread(panels.spread);
        Ref<GameObject> target(buttons[i].second);
        b->onClick.AddListener([spread, target] {
            if (spread) spread->Show(target.get());
        });
    }
}

GameObject* BuildCartoon(GameObject* tg, GameObject* xy, GameObject* start) {
    Canvas* canvas = UIFactory::CreateCanvas("cartoonCanvas", {1920, 1080}, 0.5f, 10);
    Transform* root = canvas->transform();
    auto* cartoon = root->gameObject()->AddComponent<UICartoonMgr>();
    Image* back = UIFactory::CreateImage("back", root, "Hub/Sprites/EntranceBack", {0, 0}, {1920, 1080});
    back->gameObject()->GetComponent<RectTransform>()->Stretch();
    back->SetRaycastTarget(false);
    GameObject* bone = UIFactory::CreateObject("bone", root, {0, -60}, {1920, 900});
    bone->AddComponent<Armature>()->Load("Hub/Armatures/Cartoon");
    Button* skip = PlainButton("btnSkip", root, {0, 0}, {300, 118});
    Anchor(skip->gameObject(), {1, 1}, {-210, -90});
    cartoon->_tgCanvas = tg;
    cartoon->_xyCanvas = xy;
    cartoon->_startCanvas = start;
    cartoon->_btnSkip = skip;
    cartoon->_colors = {{1, 1, 1, 1}, {1, 0.93f, 0.75f, 1}, {0.82f, 1, 0.86f, 1}};
    return root->gameObject();
}

void BuildEntrance() {
    const std::vector<GameObject*> services = CreateLongLivedServices();  // what every later scene relies on
    Camera::main().backgroundColor = {0.75f, 0.9f, 0.98f, 1};
    GameObject* start = BuildStartScreen();
    // tgCanvas: the column of more-games apps at the left; xyCanvas: the settings, about and like-us
    // buttons in the top right corner.
    GameObject* tg = BuildSideScreen("tgCanvas", 1, "UI/Panel", {0, 0}, {130, 40}, {190, 880});
    GameObject* xy = BuildSideScreen("xyCanvas", 2, "UI/PanelSmall", {1, 1}, {-270, -100}, {480, 160});
    BuildShellPlaces(tg, xy);
    GameObject* cartoon = BuildCartoon(tg, xy, start);
    for (GameObject* screen : {start, tg, xy, cartoon}) screen->SetActive(false);

    auto* mgr = GameObject::Create("EntranceMgr")->AddComponent<EntranceMgr>();
    mgr->_tgCanvas = tg;
    mgr->_xyCanvas = xy;
    mgr->_startCanvas = start;
    mgr->_cartoonCanvas = cartoon;

    // The more-games entry is the strip in tgCanvas's frame: the advert start-up of the first visit shows
    // or hides it by the remote switch, and MiniGameShow does on every visit (the first UI_ShowAd lives
    // on, so a later copy's setting would be lost).
    GameObject* entry = tg->transform()->Find("frame")->gameObject();
    for (GameObject* s : services)
        if (auto* ad = s->GetComponent<UI_ShowAd>()) ad->miniGame = entry;
    tg->AddComponent<MiniGameShow>()->miniGame = entry;
}

SceneRegistrar reg("游戏入口", &BuildEntrance);

}  // namespace

}  // namespace lh
