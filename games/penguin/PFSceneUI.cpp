// The penguin scene's screen canvas (1920 x 1080): level badge and timer, level-select and exit buttons,
// the sun and seek-help buttons, the level banner, the tips bar, the new-shape panel, the victory and
// failure panels, the level-select panel with its fifteen buttons, the solution panel and the tutorial.
#include <string>

#include "core/LanguageLocalization.h"
#include "games/penguin/PFLevelBtn.h"
#include "games/penguin/PFMgr.h"
#include "games/penguin/PFScene.h"
#include "games/penguin/PFTipsUI.h"
#include "games/penguin/PFUI.h"
#include "platform/anim/Armature.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

const std::string kArt = "games/penguin/";
const Color kInk{0.29f, 0.2f, 0.15f, 1};
const char* const kKinds[] = {"三角形", "圆形", "木桶", "装鱼桶", "长方形"};
const char* const kKindPictures[] = {"Triangle", "Circle", "Barrel", "FishBucket", "Rectangle"};
const char* const kKindNamesEn[] = {"Triangle", "Circle", "Barrel", "Fish bucket", "Rectangle"};

// A text in the run's language.
const char* Say(const char* zh, const char* en) {
    return LanguageLocalization::IsChinese ? zh : en;
}

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    return UIFactory::CreateObject(name, parent->transform(), pos, size);
}

RectTransform* RT(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

Image* Picture(const std::string& name, GameObject* parent, Vec2 pos, const std::string& path, Vec2 size) {
    GameObject* go = Node(name, parent, pos, size);
    auto* img = go->AddComponent<Image>();
    img->LoadSprite(path);
    return img;
}

// The button's own image is its target graphic, so the picture that is seen is also the one that
// reacts to the press. The size is used for both width and height.
Button* RoundButton(const std::string& name, GameObject* parent, Vec2 pos, const std::string& path,
                    float size = 160) {
    Image* img = Picture(name, parent, pos, path, {size, size});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(img);
    return b;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
            int font, Color color = kInk) {
    return UIFactory::CreateText(name, parent->transform(), text, font, pos, size, color);
}

// The zero size is replaced by the stretch, which ties the node to its parent's edges, so it
// covers the parent at any size.
GameObject* Dim(const std::string& name, GameObject* parent) {
    GameObject* go = Node(name, parent, {0, 0}, {0, 0});
    RT(go)->Stretch();
    auto* img = go->AddComponent<Image>();
    img->LoadSprite("UI/Mask");
    return go;
}

GameObject* EndPanel(const std::string& name, GameObject* canvas, const std::string& title) {
    GameObject* ui = Dim(name, canvas);
    Image* panel = Picture("panel", ui, {0, 0}, "UI/PanelSmall", {760, 640});
    GameObject* t = Node("title", panel->gameObject(), {0, 250}, {560, 150});
    auto* ti = t->AddComponent<Image>();
    ti->SetSprite(LanguageLocalization::GetSprite(title));
    ModalPanel::Mark(ui);
    ui->SetActive(false);
    return ui;
}

// The tips bar hangs from the top right of the timer (it grows to the right with the level's kinds, so it
// never reaches over the timer) and slides down into view when a level's shapes come. Each entry is 80
// wide: with the 20 between entries that is the 100 the bar grows by per kind, so every entry stays
// inside the bar.
constexpr float kTipsBarLeft = 790, kTipsEntry = 80;

void BuildTipsBar(GameObject* canvas, PFUI* ui) {
    GameObject* bar = Node("tipsUI", canvas, {kTipsBarLeft, 300}, {350, 212});
    UIFactory::PinTo(bar, {0, 1});
    RT(bar)->SetPivot({0, 0.5f});
    bar->AddComponent<Image>()->LoadSprite("UI/PanelSmall");
    for (int i = 0; i < 5; ++i) {
        Image* entry = Picture(kKinds[i], bar, {-2000, 20}, kArt + "Sign", {kTipsEntry, kTipsEntry + 20});
        RT(entry->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
        entry->SetColor({1, 1, 1, 0});
        Image* shown = Picture("shown", entry->gameObject(), {0, 8}, kArt + kKindPictures[i], {66, 58});
        GameObject* badge =
            Picture("badge", shown->gameObject(), {26, -40}, "UI/DigitBadge", {48, 48})->gameObject();
        Label("count", badge, {0, 0}, {48, 48}, "0", 32);
        shown->gameObject()->SetActive(false);
    }
    // A display only: presses over it go on to the shape below (it shares the screen's top with the band).
    for (Graphic* g : bar->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);
    ui->_tipsUI = bar;
}

void BuildNextShapePanel(GameObject* canvas, PFUI* ui) {
    GameObject* panel = Dim("nextShapeUI", canvas);
    for (int i = 0; i < 5; ++i) {
        Image* card = Picture(kKinds[i], panel, {0, 40}, "UI/PanelSmall", {640, 520});
        Picture("shape", card->gameObject(), {0, 40}, kArt + kKindPictures[i],
                {i == 4 ? 420.0f : 220.0f, 200});
        Label("name", card->gameObject(), {0, -170}, {560, 90}, Say(kKinds[i], kKindNamesEn[i]), 64);
        card->gameObject()->SetActive(false);
    }
    RoundButton("closeBtn", panel, {300, 260}, "UI/Button/Close", 130);
    ModalPanel::Mark(panel);
    panel->SetActive(false);
    ui->_nextShapeUI = panel;
}

GameObject* BuildLevelSelect(GameObject* canvas, PFUI* ui) {
    GameObject* panel = Dim("levelBtns", canvas);
    auto* own = panel->AddComponent<Button>();
    own->SetTargetGraphic(panel->GetComponent<Image>());
    for (int i = 0; i < PFMgr::kLevelCount; ++i) {
        const float x = -520.0f + 260.0f * static_cast<float>(i % 5);
        const float y = 300.0f - 280.0f * static_cast<float>(i / 5);
        Button* b =
            RoundButton("levelBtn" + std::to_string(i + 1), panel, {x, y}, kArt + "LevelBtn/Back", 200);
        b->SetInteractable(false);
        GameObject* bone = Node("btnDB", b->gameObject(), {0, 0}, {200, 200});
        bone->AddComponent<Armature>()->Load(kArt + "Armatures/LevelBtn");
        b->gameObject()->AddComponent<PFLevelBtn>()->LevelIndex = i + 1;
    }
    ModalPanel::Mark(panel);
    panel->SetActive(false);
    ui->_levelBtns = panel;
    return panel;
}

constexpr float kPageY = 70;

void BuildTutorial(GameObject* canvas, PFUI* ui) {
    GameObject* tips = Node("PFtipsUI", canvas, {0, 0}, {0, 0});
    RT(tips)->Stretch();
    auto* ctrl = tips->AddComponent<PFTipsUI>();
    GameObject* back = Dim("backdrop", tips);
    back->GetComponent<Image>()->SetColor({1, 1, 1, 0.5f});
    back->SetActive(false);
    struct PageDef {
        const char* zh;
        const char* en;
        float x;
    };
    const PageDef pages[] = {
        {"拖动手指移动箱子", "Drag with your finger to move the box", 0},
        {"双击箱子放到合适的位置", "Double-tap the box to drop it in a good place", 2000},
        {"利用箱子和其他物体的掩护避开太阳伤害", "Hide behind boxes and other things to keep out of the sun",
         2000},
        {"跷跷板，物品掉落在跷跷板上可以产生不同的效果哦",
         "A seesaw! Things that land on it can do different tricks", 0},
        {"炸弹可以炸开旁边所有的物品", "A bomb blows away everything next to it", 0},
        {"太阳来了！快把企鹅藏好", "Here comes the sun! Hide the penguin quickly", 2000}};
    int n = 0;
    for (const PageDef& p : pages) {
        // In the gap between the shape in hand (world y 2) and the layouts (below world y 0): neither
        // the shape nor what the page talks about (the penguin, a seesaw, a bomb) is under it.
        Image* page =
            Picture("page" + std::to_string(++n), tips, {p.x, kPageY}, "UI/PanelSmall", {1100, 160});
        Text* t = Label("text", page->gameObject(), {0, 0}, {1000, 140}, Say(p.zh, p.en), 48);
        t->SetWrap(true);
        if (n == 1) {
            // The pointer swings over the shape in hand (world (0, 2), 216 above the middle).
            Image* hand =
                Picture("tips", page->gameObject(), {-200, 216 - kPageY - 50}, kArt + "Hand", {110, 130});
            ctrl->_tips = hand->gameObject();
        }
        page->gameObject()->SetActive(false);
    }
    Node("end", tips, {0, 0}, {0, 0})->SetActive(false);  // closes the last level's pages
    // The penguin that tells the tutorial sits on the backdrop, so it goes when the tutorial closes.
    Image* player = Picture("playerTips", back, {-760, -330}, kArt + "Penguin/Body", {200, 240});
    player->gameObject()->SetActive(false);
    ctrl->_playerTips = player->gameObject();
    // The tutorial never holds back the game: presses go through it to the shapes and the drop button.
    for (Graphic* g : tips->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);
    tips->SetActive(false);
    ui->_PFtipsUI = tips;
}

}  // namespace

PFUI* PFScene::BuildScreen(PFMgr* mgr) {
    GameObject* root = GameObject::Create("PFUICanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1920, 1080});
    canvas->SetSortingOrder(10);
    RT(root)->Stretch();
    auto* ui = root->AddComponent<PFUI>();

    // Top bar: exit and level select on the left, level badge and timer in the middle.
    Button* exitTop = RoundButton("exitBtns0", root, {40, -30}, "UI/Button/Back", 140);
    UIFactory::PinTo(exitTop->gameObject(), {0, 1});
    Button* menu = RoundButton("menuBtn", root, {200, -30}, "UI/Button/More", 140);
    UIFactory::PinTo(menu->gameObject(), {0, 1});
    Image* badge = Picture("levelBadge", root, {380, -30}, "UI/DigitBadge", {140, 140});
    UIFactory::PinTo(badge->gameObject(), {0, 1});
    ui->_levelUI.emplace_back(Label("levelUI0", badge->gameObject(), {0, 0}, {140, 140}, "1", 70));
    Image* clock = Picture("timeBack", root, {540, -45}, "UI/PillButtonBlue", {220, 110});
    UIFactory::PinTo(clock->gameObject(), {0, 1});
    ui->_timeUI = Label("timeUI", clock->gameObject(), {0, 0}, {200, 100}, "0", 60, Color::white());
    for (GameObject* display : {badge->gameObject(), clock->gameObject()})
        for (Graphic* g : display->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);

    // Right side under the pause button: the sun, and the seek-help button that drops in.
    Button* sun = RoundButton("SunlightBtn", root, {-40, -220}, "UI/Button/Sun", 150);
    UIFactory::PinTo(sun->gameObject(), {1, 1});
    Button* help = RoundButton("seekHelpBtn", root, {-40, 200}, "UI/Button/Help", 150);
    UIFactory::PinTo(help->gameObject(), {1, 1});
    help->gameObject()->SetActive(false);

    // The level banner: a filled band, and the level title that slides in over it.
    Image* banner = Picture("levelTipsUI0", root, {0, 120}, "UI/Banner", {1100, 300});
    GameObject* title = Node("levelTipsUI1", root, {-1600, 120}, {700, 200});
    Text* titleText = Label("levelUI1", title, {0, 0}, {700, 200}, "1", 130, Color::white());
    ui->_levelUI.emplace_back(titleText);
    ui->_levelTipsUI = {banner->gameObject(), title};

    // Back to front: the tips bar, the tutorial, the new-shape card, the end panels, the solution and
    // the level select; a panel that ends the level is never under a tutorial page or a card.
    BuildTipsBar(root, ui);
    BuildTutorial(root, ui);
    BuildNextShapePanel(root, ui);

    GameObject* nextUI = EndPanel("nextUI", root, "恭喜过关");
    GameObject* nextPanel = nextUI->transform()->Find("panel")->gameObject();
    for (int i = 0; i < 3; ++i)
        mgr->_starImages.emplace_back(Picture("star" + std::to_string(i + 1), nextPanel,
                                              {-180.0f + 180.0f * static_cast<float>(i), 40}, "UI/StarEmpty",
                                              {150, 150}));
    ui->_nextBtn = RoundButton("nextBtn", nextPanel, {200, -200}, "UI/Button/Next");
    ui->_againBtns.emplace_back(RoundButton("againBtns1", nextPanel, {0, -200}, "UI/Button/Retry"));
    ui->_exitBtns.emplace_back(RoundButton("exitBtns1", nextPanel, {-200, -200}, "UI/Button/Home"));

    GameObject* againUI = EndPanel("againUI", root, "游戏结束");
    GameObject* againPanel = againUI->transform()->Find("panel")->gameObject();
    ui->_againBtns.insert(ui->_againBtns.begin(),
                          Ref<Button>(RoundButton("againBtns0", againPanel, {110, -150}, "UI/Button/Retry")));
    ui->_exitBtns.emplace_back(RoundButton("exitBtns2", againPanel, {-110, -150}, "UI/Button/Home"));

    GameObject* seek = Dim("seekHelpUI", root);
    Image* solution = Picture("solution", seek, {0, 0}, kArt + "Help/Help1", {1280, 720});
    solution->gameObject()->AddComponent<Button>()->SetTargetGraphic(solution);
    ModalPanel::Mark(seek);
    seek->SetActive(false);
    for (int i = 0; i < PFMgr::kLevelCount; ++i)
        ui->_seekHelpPres.push_back(Sprites::Load(kArt + "Help/Help" + std::to_string(i + 1)));

    BuildLevelSelect(root, ui);

    ui->_exitBtns.insert(ui->_exitBtns.begin(), Ref<Button>(exitTop));
    ui->_menuBtn = menu;
    ui->SunlightBtn = sun;
    ui->_seekHelpBtn = help->gameObject();
    ui->_seekHelpUI = seek;
    mgr->_ui = ui;
    mgr->_nextUI = nextUI;
    mgr->_againUI = againUI;
    return ui;
}

}  // namespace lh
