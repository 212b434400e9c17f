// The shooting scene's screen canvas: the top bar (level badge, progress bar, score), the letter
// slots, the tips panel with the coach and the mask over the court; the victory and defeat panels on a
// canvas of their own in front of the shared pause menu's button. The tips and both end panels are
// modal panels: while one is up nothing under it answers.
#include <string>

#include "core/LanguageLocalization.h"
#include "games/shooting/BasketBall_CommonProgress.h"
#include "games/shooting/ShootingResultPanel.h"
#include "games/shooting/ShootingSceneParts.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "games/shooting/UITipsCtrl.h"
#include "platform/anim/Armature.h"
#include "platform/render/Sprites.h"
#include "platform/scene/WorldFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace shooting {

namespace {

using world::Obj;
using world::Picture;

// Over the shared pause menu (30), under the continue offer (100) and the shell's pop-ups.
constexpr int kResultSortingOrder = 40;

// A null parent makes a top-level object.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    return UIFactory::CreateObject(name, parent ? parent->transform() : nullptr, pos, size);
}

RectTransform* RT(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

Image* UIPicture(const std::string& name, GameObject* parent, Vec2 pos, const std::string& path,
                 Vec2 size = {0, 0}) {
    GameObject* go = Node(name, parent, pos, size);
    auto* img = go->AddComponent<Image>();
    img->LoadSprite(path);
    // A width of 0 or less, the default, asks for the picture's own size; this has to follow
    // LoadSprite, which supplies the sprite to measure.
    if (size.x <= 0) img->SetNativeSize();
    return img;
}

// The win panel: the title over three stars; the level moves on by itself.
GameObject* BuildVictoryPanel(GameObject* canvas) {
    GameObject* ui = Node("victoryUI", canvas, {0, 0}, {0, 0});
    RT(ui)->Stretch();
    auto* dim = ui->AddComponent<Image>();
    dim->LoadSprite("UI/Mask");
    ModalPanel::Mark(ui);
    Image* panel = UIPicture("panel", ui, {0, 80}, "UI/PanelSmall");
    auto title = LanguageLocalization::GetSprite("恭喜过关");
    GameObject* t = Node("title", panel->gameObject(), {0, 60}, {100, 100});
    auto* ti = t->AddComponent<Image>();
    ti->SetSprite(title);
    ti->SetNativeSize();
    for (int i = 0; i < 3; ++i)
        UIPicture("star" + std::to_string(i), panel->gameObject(),
                  {-170.0f + 170.0f * static_cast<float>(i), -150}, "UI/StarFull", {130, 130});
    ui->SetActive(false);
    return ui;
}

// The loss panel: the title over the points reached against the goal, the stars earned and the
// try-again button.
GameObject* BuildDefeatPanel(GameObject* canvas) {
    GameObject* ui = Node("defeatUI", canvas, {0, 0}, {0, 0});
    RT(ui)->Stretch();
    ui->AddComponent<Image>()->LoadSprite("UI/Mask");
    ModalPanel::Mark(ui);
    auto* result = ui->AddComponent<ShootingResultPanel>();
    Image* panel = UIPicture("panel", ui, {0, 60}, "UI/PanelSmall", {820, 800});
    GameObject* t = Node("title", panel->gameObject(), {0, 330}, {100, 100});
    auto* ti = t->AddComponent<Image>();
    ti->SetSprite(LanguageLocalization::GetSprite("游戏结束"));
    ti->SetNativeSize();
    ti->SetRaycastTarget(false);
    UIPicture("scoreBall", panel->gameObject(), {-190, 110}, kArt + "Ball1", {150, 150})
        ->SetRaycastTarget(false);
    Text* score = Label("txtResultScore", panel->gameObject(), {70, 110}, {380, 160}, "0 / 0", 110, kInk);
    score->SetRaycastTarget(false);
    result->_starFull = Sprites::Load("UI/StarFull");
    result->_starEmpty = Sprites::Load("UI/StarEmpty");
    for (int i = 0; i < 3; ++i) {
        Image* star = UIPicture("star" + std::to_string(i), panel->gameObject(),
                                {-170.0f + 170.0f * static_cast<float>(i), -70}, "UI/StarEmpty", {130, 130});
        star->SetRaycastTarget(false);
        result->_stars[static_cast<size_t>(i)] = star;
    }
    Image* again = UIPicture("btnAgain", panel->gameObject(), {0, -270}, "UI/Button/Retry", {190, 190});
    result->_btnAgain = again->gameObject()->AddComponent<Button>();
    result->_txtScore = score;
    ui->SetActive(false);
    return ui;
}

// Makes a world object, not a child of the canvas. It is active but scaled to 0, so it stays
// unseen until its scale is raised.
GameObject* BuildWorldBanner(const std::string& name, const std::string& picture) {
    GameObject* go = Obj(name);
    Picture(go, kArt + picture, 60);
    go->transform()->SetLocalScale({0, 0, 0});
    return go;
}

UITipsCtrl* BuildTips(GameObject* canvas) {
    GameObject* tips = Node("goTips", canvas, {0, 0}, {0, 0});
    RT(tips)->Stretch();
    auto* dim = tips->AddComponent<Image>();
    dim->LoadSprite("UI/Mask");
    auto* ctrl = tips->AddComponent<UITipsCtrl>();
    ModalPanel::Mark(tips);

    Image* body = UIPicture("goTips", tips, {0, 250}, "UI/PanelSmall");
    body->transform()->SetLocalScale({0, 0, 1});
    UIPicture("goalBall", body->gameObject(), {-150, 60}, kArt + "Ball1", {170, 170});
    Text* goal = Label("txtCurGoal", body->gameObject(), {90, 60}, {260, 200}, "", 150, kInk);
    GameObject* start =
        UIPicture("btnStart", body->gameObject(), {0, -170}, "UI/Button/Play", {200, 200})->gameObject();
    auto* btn = start->AddComponent<Button>();

    GameObject* coach = Node("bone", tips, {900, -560}, {100, 100});
    auto* arm = coach->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Coach");
    arm->Play("Idle", -1);

    ctrl->_goTips = body->gameObject();
    ctrl->_txtCurGoal = goal;
    ctrl->_btnStart = btn;
    ctrl->_bone = arm;
    tips->SetActive(false);
    return ctrl;
}

}  // namespace

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color) {
    return UIFactory::CreateText(name, parent ? parent->transform() : nullptr, text, fontSize, pos, size,
                                 color);
}

UIBasketBallMgr* BuildScoreUI(GameObject*& tipsOut) {
    GameObject* root = GameObject::Create("UIBasketBallCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortingOrder(10);
    RT(root)->Stretch();
    auto* mgr = root->AddComponent<UIBasketBallMgr>();

    // Level badge, progress and score along the top; the right corner is left to the pause button.
    GameObject* top = Node("TopBar", root, {0, -40}, {1080, 170});
    UIFactory::PinTo(top, {0.5f, 1});
    Image* level = UIPicture("levelBadge", top, {-420, 0}, "UI/StarFull", {160, 160});
    Text* txtLevel = Label("txtCurLevel", level->gameObject(), {0, -8}, {140, 120}, "1", 60, kInk);
    // The bar's art fills the inner track of the back's art (1040 x 100 with a 20 px rim), so the bar
    // takes the back's scale and starts at its rim.
    const Vec2 backSize{480, 70};
    const Vec2 backScale{backSize.x / 1040, backSize.y / 100};
    Image* back = UIPicture("ProgressBack", top, {-70, 20}, "UI/ProgressBack", backSize);
    Image* bar = UIPicture("progressBar", back->gameObject(), {0, 0}, "UI/ProgressBar");
    RT(bar->gameObject())->SetPivot({0, 0.5f});
    RT(bar->gameObject())->SetAnchoredPosition({-backSize.x / 2 + 20 * backScale.x, 0});
    bar->transform()->SetLocalScale({backScale.x, backScale.y, 1});
    auto* progress = bar->gameObject()->AddComponent<BasketBall_CommonProgress>();
    progress->IsUI = true;
    progress->Speed = 5;
    progress->MaxProgress = 5;
    progress->_img = bar;
    Image* scoreBall = UIPicture("scoreBall", top, {255, 20}, kArt + "Ball1", {130, 130});
    Text* txtScore =
        Label("txtCurScore", scoreBall->gameObject(), {0, 0}, {140, 120}, "0", 64, Color::white());

    // Letter slots: a faint bubble for each, the letter itself once caught.
    GameObject* slots = Node("LetterSlots", root, {0, -230}, {520, 130});
    UIFactory::PinTo(slots, {0.5f, 1});
    const char* letters[] = {"LetterG", "LetterO", "LetterA", "LetterL"};
    for (int i = 0; i < 4; ++i) {
        Vec2 p{-195.0f + 130.0f * static_cast<float>(i), 0};
        UIPicture(std::string("slot") + letters[i], slots, p, kArt + "LetterSlot", {110, 110});
        Image* l = UIPicture(letters[i], slots, p, kArt + letters[i], {110, 110});
        l->gameObject()->SetActive(false);
        mgr->_letters.emplace_back(l->gameObject());
    }

    GameObject* tipsObj = BuildTips(root)->gameObject();
    // The end panels on a canvas of their own in front of the pause button, which they cover.
    GameObject* results = GameObject::Create("UIBasketBallResultCanvas");
    auto* resultCanvas = results->AddComponent<Canvas>();
    resultCanvas->SetReferenceResolution({1080, 1920});
    resultCanvas->SetSortingOrder(kResultSortingOrder);
    RT(results)->Stretch();
    GameObject* victory = BuildVictoryPanel(results);
    GameObject* defeat = BuildDefeatPanel(results);

    GameObject* mask = Node("mask", root, {0, 0}, {0, 0});
    RT(mask)->Stretch();
    auto* cover = mask->AddComponent<Image>();
    cover->LoadSprite("UI/White");
    cover->SetColor({kCream.r, kCream.g, kCream.b, 0});
    mask->SetActive(false);

    mgr->_goCleanShot = BuildWorldBanner("goCleanShot", "CleanShot");
    mgr->_goAddTime = BuildWorldBanner("goAddTime", "AddTime2");
    for (int i = 0; i < 3; ++i)
        mgr->_addTimeSprite[static_cast<size_t>(i)] =
            Sprites::Load(kArt + "AddTime" + std::to_string(2 << i));
    mgr->_txtCurScore = txtScore;
    mgr->_txtCurLevel = txtLevel;
    mgr->_mask = mask;
    mgr->_victoryUI = victory;
    mgr->_defeatUI = defeat;
    mgr->_goTips = tipsObj;
    tipsOut = tipsObj;
    return mgr;
}

}  // namespace shooting
}  // namespace lh
