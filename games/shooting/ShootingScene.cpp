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

#include "games/shooting/BasketBallMgr.h"
#include "games/shooting/CloudMove.h"
#include "games/shooting/CountdownCtrl.h"
#include "games/shooting/ObjHited.h"
#include "games/shooting/PlayerCtrl.h"
#include "games/shooting/ShootingScene.h"
#include "games/shooting/ShootingSceneParts.h"
#include "games/shooting/StarPsCtrl.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldFactory.h"
#include "platform/ui/Text.h"
#include "shell/ads/AnalyticsLevel.h"

namespace lh {

namespace {

using namespace shooting;
using world::Box;
using world::Circle;
using world::Obj;
using world::Picture;

// ---- the scene -----------------------------------------------------------------------------

void BuildCourt() {
    GameObject* court = Obj("Court");
    GameObject* floor =
        Obj("Floor", court, {0, ShootingScene::kFloorTop - ShootingScene::kFloorThickness / 2});
    Box(floor, {14, ShootingScene::kFloorThickness}, false)->SetSharedMaterial(kFloorMaterial);
    GameObject* ground = Obj("Ground", court, {0, ShootingScene::kFloorTop + 0.2f});
    ground->SetTag("Ground");
    Box(ground, {14, 0.4f}, true);
    for (int side : {-1, 1}) {
        float s = static_cast<float>(side);
        GameObject* wall = Obj(side < 0 ? "WallLeft" : "WallRight", court, {s * ShootingScene::kWallX, 0});
        Box(wall, {ShootingScene::kWallThickness, 40}, false)->SetSharedMaterial(kBoardMaterial);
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