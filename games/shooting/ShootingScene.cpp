// The shooting scene "投篮游戏" (portrait) and its templates: the balls, the dot of the aiming line, the
// basket, the four letters and the items dropped behind a ball.
//
// Court, in world units (camera 10.8 x 19.2, orthographic size 9.6, centre at 0):
//   floor top y = -8.2 (solid floor, "Ground" trigger just above it), walls beyond x = +-5.4 (solid,
//   "Wall" triggers just inside them); launch point "BallPoint" (-4.4, -5.0) above the thrower's head;
//   baskets spawn with their hoop centre in x [0, 3], y [-2.5, 6].
// Basket (relative to the hoop centre): hoop 1.44 wide between two rim pins at x = +-0.72, backboard
// right of it (tagged "Backboard"), clean-shot zones above and inside the hoop, "GoalCol" under it.
#include <string>

#include "core/LanguageLocalization.h"
#include "games/shooting/BallCtrl.h"
#include "games/shooting/BallDropItem.h"
#include "games/shooting/BasketBallMgr.h"
#include "games/shooting/BasketBall_CommonProgress.h"
#include "games/shooting/BasketMove.h"
#include "games/shooting/CheckCleanShot.h"
#include "games/shooting/CloudMove.h"
#include "games/shooting/CountdownCtrl.h"
#include "games/shooting/DropItemCtrl.h"
#include "games/shooting/GoalAudioEffect.h"
#include "games/shooting/ObjHited.h"
#include "games/shooting/PlayerCtrl.h"
#include "games/shooting/ShootingScene.h"
#include "games/shooting/StarPsCtrl.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "games/shooting/UITipsCtrl.h"
#include "platform/Camera.h"
#include "platform/Prefabs.h"
#include "platform/SceneManager.h"
#include "platform/WorldFactory.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/AnalyticsLevel.h"

namespace lh {

namespace {

using world::Box;
using world::Circle;
using world::Obj;
using world::Picture;

const std::string kArt = "games/shooting/";
const Color kInk{0.29f, 0.2f, 0.15f, 1};
const Color kCream{1.0f, 0.965f, 0.878f, 1};

// Surfaces of the court: a lively ball, a firm floor, a rim that keeps balls near the hoop.
const PhysicsMaterial2D kBallMaterial{0.2f, 0.55f};
const PhysicsMaterial2D kFloorMaterial{0.6f, 0.5f};
const PhysicsMaterial2D kRimMaterial{0.2f, 0.35f};
const PhysicsMaterial2D kBoardMaterial{0.2f, 0.45f};

// ---- small builders -------------------------------------------------------------------------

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
    if (size.x <= 0) img->SetNativeSize();
    return img;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color) {
    return UIFactory::CreateText(name, parent ? parent->transform() : nullptr, text, fontSize, pos, size,
                                 color);
}

// Places a UI object against a corner or edge of its parent (anchor and pivot alike).
void Anchor(GameObject* go, Vec2 anchor) {
    RectTransform* rt = RT(go);
    Vec2 pos = rt->anchoredPosition();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
}

// ---- templates -----------------------------------------------------------------------------

GameObject* BuildBall(int index) {
    static const char* const kPictures[] = {"Ball1", "Ball2", "Ball3"};
    GameObject* ball = Obj("Ball" + std::to_string(index + 1));
    ball->SetTag("Ball");
    ball->SetLayer(ShootingScene::BallLayer());
    Picture(ball, kArt + kPictures[index], 30)->SetEnabled(false);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(1);
    rb->SetAngularDrag(0.5f);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Circle(ball, ShootingScene::kBallRadius, false)->SetSharedMaterial(kBallMaterial);
    auto* ctrl = ball->AddComponent<BallCtrl>();
    ctrl->_power = ShootingScene::kPower;
    ctrl->Gravity = ShootingScene::kGravity;
    ctrl->_preLine = Prefabs::Get("Dot");
    ctrl->HitAE = "篮球落地";
    ctrl->AddTimeIndex = index;
    if (index > 0) {
        auto* drop = ball->AddComponent<BallDropItem>();
        drop->_items = {Prefabs::Get("DropStar"), Prefabs::Get("DropHeart")};
    }
    return ball;
}

GameObject* BuildDot() {
    GameObject* dot = Obj("Dot");
    Picture(dot, kArt + "Dot", 40);
    dot->transform()->SetLocalScale({0.8f, 0.8f, 1});
    return dot;
}

GameObject* BuildDropItem(const std::string& name, const std::string& picture) {
    GameObject* item = Obj(name);
    Picture(item, picture, 25);
    item->transform()->SetLocalScale({0.16f, 0.16f, 1});
    auto* rb = item->AddComponent<Rigidbody2D>();
    rb->SetMass(1);
    rb->SetGravityScale(1);
    item->AddComponent<DropItemCtrl>();
    return item;
}

GameObject* BuildBasket() {
    const int layer = ShootingScene::BasketLayer();
    GameObject* basket = Obj("Basket");
    auto* rb = basket->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    basket->AddComponent<BasketMove>();

    GameObject* board = Obj("Backboard", basket, {0.88f, 0.85f});
    board->SetTag("Backboard");
    Picture(board, kArt + "Backboard", 20);
    Box(board, {0.2f, 2.1f}, false)->SetSharedMaterial(kBoardMaterial);

    const float rimX = ShootingScene::kRimHalfWidth;
    GameObject* pins = Obj("RimPins", basket);
    Circle(pins, 0.07f, false, {-rimX, 0})->SetSharedMaterial(kRimMaterial);
    Circle(pins, 0.07f, false, {rimX, 0})->SetSharedMaterial(kRimMaterial);

    GameObject* zones = Obj("cleanShotGo", basket);
    GameObject* z1 = Obj("CleanShot1", zones, {0, 0.45f});
    z1->SetTag("CleanShot");
    Box(z1, {1.2f, 0.2f}, true);
    GameObject* z2 = Obj("CleanShot2", zones, {0, -0.25f});
    z2->SetTag("CleanShot");
    Box(z2, {0.9f, 0.2f}, true);

    GameObject* rim = Obj("Rim", basket);
    Circle(rim, 0.16f, true, {-rimX, 0});
    Circle(rim, 0.16f, true, {rimX, 0});
    rim->AddComponent<CheckCleanShot>()->_cleanShotGo = zones;

    GameObject* goal = Obj("GoalCol", basket, {0, -0.55f});
    Box(goal, {0.8f, 0.15f}, true);

    GameObject* swish = Obj("GoalAudio", basket, {0, -0.4f});
    Box(swish, {1.0f, 0.3f}, true);
    swish->AddComponent<GoalAudioEffect>();

    GameObject* net = Obj("Net", basket, {0, -0.45f});
    Picture(net, kArt + "Net", 34);
    GameObject* hoop = Obj("Hoop", basket, {0, 0});
    Picture(hoop, kArt + "Rim", 35);

    basket->VisitSubtree(true, [layer](const GameObject& g) {
        const_cast<GameObject&>(g).SetLayer(layer);
        return true;
    });
    return basket;
}

GameObject* BuildLetter(const std::string& name) {
    GameObject* letter = Obj(name);
    letter->SetTag("Letter");
    letter->SetLayer(ShootingScene::BasketLayer());
    Picture(letter, kArt + name, 28);
    Circle(letter, 0.5f, true);
    return letter;
}

PrefabRegistrar ball1("Ball1", [] { return BuildBall(0); });
PrefabRegistrar ball2("Ball2", [] { return BuildBall(1); });
PrefabRegistrar ball3("Ball3", [] { return BuildBall(2); });
PrefabRegistrar dot("Dot", &BuildDot);
PrefabRegistrar dropStar("DropStar", [] { return BuildDropItem("DropStar", "UI/StarFull"); });
PrefabRegistrar dropHeart("DropHeart", [] { return BuildDropItem("DropHeart", "UI/ChanceFull"); });
PrefabRegistrar basketTemplate("Basket", &BuildBasket);
PrefabRegistrar letterG("LetterG", [] { return BuildLetter("LetterG"); });
PrefabRegistrar letterO("LetterO", [] { return BuildLetter("LetterO"); });
PrefabRegistrar letterA("LetterA", [] { return BuildLetter("LetterA"); });
PrefabRegistrar letterL("LetterL", [] { return BuildLetter("LetterL"); });

// ---- the scene -----------------------------------------------------------------------------

void BuildCourt() {
    GameObject* court = Obj("Court");
    GameObject* floor = Obj("Floor", court, {0, ShootingScene::kFloorTop - 1.5f});
    Box(floor, {14, 3}, false)->SetSharedMaterial(kFloorMaterial);
    GameObject* ground = Obj("Ground", court, {0, ShootingScene::kFloorTop + 0.2f});
    ground->SetTag("Ground");
    Box(ground, {14, 0.4f}, true);
    for (int side : {-1, 1}) {
        float s = static_cast<float>(side);
        GameObject* wall = Obj(side < 0 ? "WallLeft" : "WallRight", court, {s * 6.0f, 0});
        Box(wall, {1.0f, 40}, false)->SetSharedMaterial(kBoardMaterial);
        GameObject* edge = Obj(side < 0 ? "WallEdgeLeft" : "WallEdgeRight", court, {s * 5.45f, 0});
        edge->SetTag("Wall");
        Box(edge, {0.2f, 40}, true);
    }
}

GameObject* BuildBackground(const std::string& name, const std::string& picture) {
    GameObject* bg = Obj(name);
    Picture(bg, kArt + picture, -100);
    bg->SetActive(false);
    return bg;
}

void BuildClouds() {
    struct C {
        Vec2 pos;
        float delay, duration, scale;
    };
    const C clouds[] = {{{1.5f, 7.6f}, 0, 20, 1.0f}, {{-3.5f, 5.4f}, 2, 26, 0.8f}, {{12, 8.3f}, 6, 23, 0.7f}};
    int i = 0;
    for (const C& c : clouds) {
        GameObject* cloud = Obj("Cloud" + std::to_string(++i), nullptr, c.pos);
        Picture(cloud, kArt + "Cloud", -90);
        cloud->transform()->SetLocalScale({c.scale, c.scale, 1});
        auto* move = cloud->AddComponent<CloudMove>();
        move->DelayTime = c.delay;
        move->Duration = c.duration;
    }
}

PlayerCtrl* BuildThrower() {
    GameObject* player =
        Obj("curPlayer", nullptr, {ShootingScene::kBallPoint.x - 0.1f, ShootingScene::kFloorTop});
    auto* arm = player->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Thrower");
    arm->SetSortingOrder(10);
    return player->AddComponent<PlayerCtrl>();
}

void BuildProp() {
    GameObject* prop = Obj("Bumper", nullptr, {4.3f, ShootingScene::kFloorTop});
    auto* arm = prop->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Bumper");
    arm->SetSortingOrder(8);
    Circle(prop, 0.6f, false, {0, 0.75f})->SetSharedMaterial(kBoardMaterial);
    prop->AddComponent<ObjHited>();
}

GameObject* BuildClock() {
    GameObject* root = Obj("CountDown");
    GameObject* clock = Obj("Clock", root, {3, 3});
    auto* ctrl = clock->AddComponent<CountdownCtrl>();
    ctrl->TotalTime = 60;
    ctrl->IsWatchVedio = true;
    GameObject* badge = Obj("badge", clock);
    Picture(badge, "UI/CountdownBadge", 45);
    if (auto* sr = badge->GetComponent<SpriteRenderer>(); sr && sr->sprite()) {
        float s = 1.0f / sr->sprite()->size().y;  // one unit across
        badge->transform()->SetLocalScale({s, s, 1});
    }
    Text* t = Label("txtTime", clock, {0, 0}, {120, 90}, std::to_string(ctrl->TotalTime), 54, kInk);
    t->SetSortingOrder(46);
    t->transform()->SetLocalScale({0.01f, 0.01f, 1});
    return root;
}

GameObject* BuildWorldBanner(const std::string& name, const std::string& picture) {
    GameObject* go = Obj(name);
    Picture(go, kArt + picture, 60);
    go->transform()->SetLocalScale({0, 0, 0});
    return go;
}

GameObject* BuildStars() {
    GameObject* ps = Obj("psCanvas");
    auto* ctrl = ps->AddComponent<StarPsCtrl>();
    const Vec2 spots[] = {{-2.5f, 3}, {2.5f, 5}, {0, 1}, {-1, 6.5f}};
    const char* effects[] = {"Effects/Confetti", "Effects/Sparkle", "Effects/Confetti", "Effects/Sparkle"};
    for (int i = 0; i < 4; ++i) {
        GameObject* e = Obj("psStars" + std::to_string(i), ps, spots[i]);
        auto* fx = e->AddComponent<ParticleEffect>();
        fx->Load(effects[i]);
        fx->SetSortingOrder(70);
        ctrl->_psStars.emplace_back(fx);
    }
    ps->SetActive(false);
    return ps;
}

GameObject* BuildPanel(const std::string& name, GameObject* canvas, const std::string& titlePicture,
                       bool stars) {
    GameObject* ui = Node(name, canvas, {0, 0}, {0, 0});
    RT(ui)->Stretch();
    auto* dim = ui->AddComponent<Image>();
    dim->LoadSprite("UI/Mask");
    Image* panel = UIPicture("panel", ui, {0, 80}, "UI/PanelSmall");
    auto title = LanguageLocalization::GetSprite(titlePicture);
    GameObject* t = Node("title", panel->gameObject(), {0, 60}, {100, 100});
    auto* ti = t->AddComponent<Image>();
    ti->SetSprite(title);
    ti->SetNativeSize();
    if (stars)
        for (int i = 0; i < 3; ++i)
            UIPicture("star" + std::to_string(i), panel->gameObject(),
                      {-170.0f + 170.0f * static_cast<float>(i), -150}, "UI/StarFull", {130, 130});
    ui->SetActive(false);
    return ui;
}

UITipsCtrl* BuildTips(GameObject* canvas) {
    GameObject* tips = Node("goTips", canvas, {0, 0}, {0, 0});
    RT(tips)->Stretch();
    auto* dim = tips->AddComponent<Image>();
    dim->LoadSprite("UI/Mask");
    auto* ctrl = tips->AddComponent<UITipsCtrl>();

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

UIBasketBallMgr* BuildScoreUI(GameObject*& tipsOut) {
    GameObject* root = GameObject::Create("UIBasketBallCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortingOrder(10);
    RT(root)->Stretch();
    auto* mgr = root->AddComponent<UIBasketBallMgr>();

    // Level badge, progress and score along the top; the right corner is left to the pause button.
    GameObject* top = Node("TopBar", root, {0, -40}, {1080, 170});
    Anchor(top, {0.5f, 1});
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
    Anchor(slots, {0.5f, 1});
    const char* letters[] = {"LetterG", "LetterO", "LetterA", "LetterL"};
    for (int i = 0; i < 4; ++i) {
        Vec2 p{-195.0f + 130.0f * static_cast<float>(i), 0};
        UIPicture(std::string("slot") + letters[i], slots, p, kArt + "LetterSlot", {110, 110});
        Image* l = UIPicture(letters[i], slots, p, kArt + letters[i], {110, 110});
        l->gameObject()->SetActive(false);
        mgr->_letters.emplace_back(l->gameObject());
    }

    GameObject* tipsObj = BuildTips(root)->gameObject();
    GameObject* victory = BuildPanel("victoryUI", root, "恭喜过关", true);
    GameObject* defeat = BuildPanel("defeatUI", root, "游戏结束", false);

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

void BuildShooting() {
    ShootingScene::SetupLayers();
    Camera::main().Reset();
    Camera::main().orthographicSize = ShootingScene::kOrthographicSize;

    GameObject* scene1 = BuildBackground("scene1", "Scene1");
    GameObject* scene2 = BuildBackground("scene2", "Scene2");
    BuildClouds();
    BuildCourt();
    Obj("BallPoint", nullptr, ShootingScene::kBallPoint);
    Obj("PointContainer");
    PlayerCtrl* player = BuildThrower();
    BuildProp();
    BuildClock();
    GameObject* stars = BuildStars();
    GameObject* tips = nullptr;
    UIBasketBallMgr* scoreUI = BuildScoreUI(tips);
    Prefabs::Get("GameUI").Instantiate();  // the shared pause menu; its return goes to "关卡选择"
    Prefabs::Get("WatchVideoContinue").Instantiate();

    GameObject* mgrObj = Obj("BasketBallMgr");
    auto* mgr = mgrObj->AddComponent<BasketBallMgr>();
    mgr->_preBalls = {Prefabs::Get("Ball1"), Prefabs::Get("Ball2"), Prefabs::Get("Ball3")};
    mgr->_preBasket = Prefabs::Get("Basket");
    mgr->_letters = {Prefabs::Get("LetterG"), Prefabs::Get("LetterO"), Prefabs::Get("LetterA"),
                     Prefabs::Get("LetterL")};
    mgr->_curPlayer = player;
    mgr->_scene1 = scene1;
    mgr->_scene2 = scene2;
    mgr->_psCanvas = stars;

    // Analytics: the level starts with the scene and ends when a finish panel shows (won, won with the
    // four letters, or lost). The manager has read the saved level on creation.
    const std::string level = AnalyticsLevel::Name(ShootingScene::kName, mgr->curLevel());
    AnalyticsLevel::Start(level);
    for (GameObject* finish : {scoreUI->_victoryUI.get(), scoreUI->_defeatUI.get(), stars})
        AnalyticsLevel::End(level, finish);
}

SceneRegistrar shootingScene(ShootingScene::kName, &BuildShooting);

}  // namespace

int ShootingScene::BallLayer() {
    return LayerMask::Ensure("Ball");
}

int ShootingScene::BasketLayer() {
    return LayerMask::Ensure("Basket");
}

void ShootingScene::SetupLayers() {
    const int ball = BallLayer(), basket = BasketLayer(), prev = LayerMask::Ensure("PrevBall");
    // A finished ball still rolls on the court but no longer scores, and never disturbs the next ball.
    Physics2D::IgnoreLayerCollision(prev, basket);
    Physics2D::IgnoreLayerCollision(prev, ball);
    Physics2D::IgnoreLayerCollision(prev, prev);
    Physics2D::IgnoreLayerCollision(ball, ball);
}

}  // namespace lh
