// The penguin scene "保护企鹅": sky, the hazard cloud, the drop button with its guide lines, the hand
// hint, the dark mask, the fifteen level layouts (from their data files) and the level manager.
//
// World (landscape camera 17.8 x 10 units, orthographic size 5, centre 0): shapes are held in the band
// x -9 .. 9, y 2 .. 5 and arrive at (0, 2); the cloud crosses at y 5 from x -15 to 15; layouts stand
// below y 1.5 over the sea; a penguin below y -20 has fallen.
#include <string>

#include "games/penguin/PFBombCtrl.h"
#include "games/penguin/PFDarkCloudsCtrl.h"
#include "games/penguin/PFLevelCtrl.h"
#include "games/penguin/PFLevelData.h"
#include "games/penguin/PFLevelUICtrl.h"
#include "games/penguin/PFMgr.h"
#include "games/penguin/PFOnClickCtrl.h"
#include "games/penguin/PFPenguinCtrl.h"
#include "games/penguin/PFPlayAudio.h"
#include "games/penguin/PFScene.h"
#include "games/penguin/PFSeesawCtrl.h"
#include "games/penguin/PFUI.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/AnalyticsLevel.h"

namespace lh {

namespace {

using world::Obj;
using world::Picture;

const std::string kArt = "games/penguin/";
// Shared by the ice platforms and the seesaw planks, so a change here alters how shapes slide on
// both.
const PhysicsMaterial2D kIce{0.5f, 0.0f};
const PhysicsMaterial2D kPenguinMaterial{0.8f, 0.0f};

// A picture child stretched over a size in world units.
void FitPicture(GameObject* parent, const std::string& path, Vec2 size, int order) {
    // The picture is a child so that its scale leaves the parent's collider, given in world units,
    // untouched. The scale is wanted size over sprite size: a 2 x 1 sprite fitted to 0.8 x 0.6
    // gets 0.4 and 0.6. A sprite that did not load, or one with a zero side, keeps its scale,
    // which avoids a null access and a division by zero.
    GameObject* pic = Obj("picture", parent);
    SpriteRenderer* sr = Picture(pic, path, order);
    if (sr->sprite()) {
        const Vec2 s = sr->sprite()->size();
        if (s.x > 0 && s.y > 0) pic->transform()->SetLocalScale({size.x / s.x, size.y / s.y, 1});
    }
}

// A particle effect from a built-in preset (kept out of line: inlined into a long builder, the effect's
// default settings trip a false "may be used uninitialized" in optimised builds).
[[gnu::noinline]] ParticleEffect* Effect(GameObject* go, const char* preset, int order) {
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->LoadPreset(preset);
    fx->SetSortingOrder(order);
    return fx;
}

// Puts body, collider, control and sound on the root and the armature on a child. The collider's
// height comes from kPenguinHalfHeight (2 x 0.575 = 1.15), so data.penguin is the middle of the
// body, not its feet.
void BuildPenguin(GameObject* level, Vec2 pos) {
    GameObject* penguin = Obj("Penguin", level, pos);
    auto* rb = penguin->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    rb->SetAngularDrag(2);
    auto* box = penguin->AddComponent<BoxCollider2D>();
    box->SetSize({0.8f, 2 * PFScene::kPenguinHalfHeight});
    box->SetSharedMaterial(kPenguinMaterial);
    GameObject* bone = Obj("penguinDB", penguin);
    auto* arm = bone->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Penguin");
    arm->SetSortingOrder(15);
    auto* ctrl = penguin->AddComponent<PFPenguinCtrl>();
    ctrl->_teXiao = Prefabs::Get("企鹅水花");
    auto* audio = penguin->AddComponent<PFPlayAudio>();
    audio->AudioName = "企鹅";
    // Replaces the default pause of 0.2, so the penguin's impact sound repeats less often than
    // that of a body left at the default.
    audio->Time = 1;
}

void BuildBomb(GameObject* level, Vec2 pos, int n) {
    GameObject* bomb = Obj("Bomb" + std::to_string(n), level, pos);
    auto* rb = bomb->AddComponent<Rigidbody2D>();
    // A static body neither falls nor gets pushed, so the bomb stays where the layout puts it
    // while moving bodies can still hit it.
    rb->SetBodyType(RigidbodyType2D::Static);
    auto* c = bomb->AddComponent<CircleCollider2D>();
    c->SetRadius(0.4f);
    c->SetOffset({0, -0.05f});
    GameObject* bone = Obj("bombDB", bomb);
    auto* arm = bone->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Bomb");
    arm->SetSortingOrder(14);
    arm->Play("Idle", 0);
    GameObject* fxObj = Obj("teXiao", bomb);
    Effect(fxObj, "dust", 45);
    bomb->AddComponent<PFBombCtrl>();
}

}  // namespace

// The level must already carry a PFLevelCtrl, since the pointer is used without a check;
// BuildLevel adds it first. Numbering restarts at 1 for each kind of piece, giving names such as
// Ice1, Seesaw1 and Label1.
void PFScene::BuildLevelFrom(GameObject* level, const PFLevelData& data) {
    auto* ctrl = level->GetComponent<PFLevelCtrl>();
    ctrl->_shapeTpye = data.shapes;
    ctrl->_acidRainTime = data.acidRainTime;
    int n = 0;
    for (const PFLevelData::Block& b : data.platforms) {
        GameObject* ice = Obj("Ice" + std::to_string(++n), level, b.pos);
        ice->transform()->SetLocalRotationZ(b.rot);
        auto* box = ice->AddComponent<BoxCollider2D>();
        box->SetSize(b.size);
        box->SetSharedMaterial(kIce);
        // Being a child, the picture turns with the block and stays in line with the rotated
        // collider.
        FitPicture(ice, kArt + "Ice", b.size, 10);
    }
    n = 0;
    for (const PFLevelData::Block& s : data.seesaws) {
        ++n;
        // The pivot's middle sits 0.45 under the plank's. For a plank at y 0 the pivot is at
        // -0.45, its 0.5 high collider tops out at -0.2 and its 0.6 high picture at -0.15.
        // Changing the offset or either height moves the gap or overlap with the plank.
        GameObject* pivot = Obj("SeesawPivot" + std::to_string(n), level, {s.pos.x, s.pos.y - 0.45f});
        FitPicture(pivot, kArt + "Pivot", {0.8f, 0.6f}, 9);
        auto* tri = pivot->AddComponent<BoxCollider2D>();
        tri->SetSize({0.3f, 0.5f});
        GameObject* plank = Obj("Seesaw" + std::to_string(n), level, s.pos);
        auto* rb = plank->AddComponent<Rigidbody2D>();
        // No joint is made here: without gravity the plank stays over its pivot by itself, and it
        // is left to contacts with falling bodies to tip it.
        rb->SetGravityScale(0);
        rb->SetMass(1.5f);
        rb->SetAngularDrag(1.5f);
        // Keeps the plank simulated while it is at rest, where the physics would otherwise let it
        // go to sleep.
        rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        auto* box = plank->AddComponent<BoxCollider2D>();
        box->SetSize(s.size);
        box->SetSharedMaterial(kIce);
        FitPicture(plank, kArt + "Plank", s.size, 11);
        plank->AddComponent<PFSeesawCtrl>();
    }
    n = 0;
    for (Vec2 p : data.bombs) BuildBomb(level, p, ++n);
    n = 0;
    for (const PFLevelData::Label& l : data.labels) {
        GameObject* label = Obj("Label" + std::to_string(++n), level, l.pos);
        Picture(label, kArt + "Sign", 8);
        auto* box = label->AddComponent<BoxCollider2D>();
        box->SetSize({1.6f, 0.8f});
        // A trigger, so shapes and the penguin pass through the sign instead of resting on it.
        box->SetIsTrigger(true);
        Text* t = UIFactory::CreateText("text", label->transform(), l.text, 40, {0, 0}, {150, 70},
                                        {0.29f, 0.2f, 0.15f, 1});
        t->SetSortingOrder(9);
        // The text is laid out in screen-sized units; at 0.01 its 150 x 70 box becomes 1.5 x 0.7
        // world units, just inside the 1.6 x 0.8 sign area.
        t->transform()->SetLocalScale({0.01f, 0.01f, 1});
        label->AddComponent<PFLevelUICtrl>();
    }
    BuildPenguin(level, data.penguin);
}

// Takes an index from 0 and names the object from 1, so index 0 gives Level1. An object comes back
// even when the data does not load, marked by _valid, so the caller's list keeps one slot per
// index.
GameObject* PFScene::BuildLevel(int index) {
    GameObject* level = Obj("Level" + std::to_string(index + 1));
    auto* ctrl = level->AddComponent<PFLevelCtrl>();
    if (std::optional<PFLevelData> data = PFLevelData::Load(index))
        BuildLevelFrom(level, *data);
    else
        ctrl->_valid = false;
    // All layouts share the same world space, so they are handed over switched off to keep them
    // from showing and colliding together.
    level->SetActive(false);
    return level;
}

int PFScene::RainLayer() {
    return LayerMask::Ensure("PFRain");
}

int PFScene::ButtonLayer() {
    return LayerMask::Ensure("PFButton");
}

void PFScene::SetupLayers() {
    const int rain = RainLayer(), button = ButtonLayer();
    Physics2D::IgnoreLayerCollision(rain, rain);
    // The loop includes the button's own layer. The button's collider is there for presses, not
    // for contact with bodies.
    for (int i = 0; i < LayerMask::kLayerCount; ++i) Physics2D::IgnoreLayerCollision(button, i);
}

namespace {

// Order matters here: the drop button and hand exist before the manager takes them, and
// BuildScreen must run before the analytics lines, which read the _nextUI and _againUI it fills
// in.
void BuildPenguinScene() {
    PFScene::SetupLayers();
    Camera::main().Reset();
    Camera::main().orthographicSize = PFScene::kOrthographicSize;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);

    Picture(Obj("Sky"), kArt + "Sky", -100);
    GameObject* mask = Obj("遮罩", nullptr, {0, 0});
    SpriteRenderer* dark = Picture(mask, kArt + "Mask", 60);
    mask->transform()->SetLocalScale({12, 12, 1});
    // Starts fully transparent, so the mask is in place above the cloud, button and hand without
    // darkening anything yet.
    dark->SetAlpha(0);

    GameObject* cloud = Obj("DarkClouds", nullptr, {PFDarkCloudsCtrl::kStartX, PFDarkCloudsCtrl::kY});
    // The cloud rides on the sky's top edge: its picture hangs a little lower so that a child sees it.
    Picture(Obj("picture", cloud, {0, -0.55f}), kArt + "Cloud", 35);
    GameObject* cloudFx = Obj("teXiao", cloud, {0, -0.4f});
    Effect(cloudFx, "sparkles", 36);
    cloud->AddComponent<PFDarkCloudsCtrl>()->_acidRain = Prefabs::Get("阳光粒子");

    GameObject* button = Obj("PFOnClickCtrl", nullptr, PFScene::kDropButton);
    button->SetLayer(PFScene::ButtonLayer());
    Picture(button, kArt + "DropButton", 50);
    auto* hit = button->AddComponent<CircleCollider2D>();
    hit->SetRadius(0.7f);
    hit->SetIsTrigger(true);
    auto* click = button->AddComponent<PFOnClickCtrl>();
    // The order is the template index that KindIndex is to match, so 木桶 must stay at 2. The prefab
    // name is the kind with "PF" in front, as in PF木桶.
    for (const char* kind : {"三角形", "圆形", "木桶", "装鱼桶", "长方形"})
        click->_shapePres.push_back(Prefabs::Get(std::string("PF") + kind));
    GameObject* lines = Obj("DottedLines");
    for (int i = 1; i <= 2; ++i) {
        GameObject* line = Obj("dottedLine" + std::to_string(i), lines);
        SpriteRenderer* sr = Picture(line, kArt + "DottedLine", 19);
        // Tiling repeats the dots as the line grows, where plain scaling would stretch them; the
        // size set next is just a short starting stub.
        sr->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
        sr->SetSize({0.06f, 0.1f});
        click->_dottedLines.emplace_back(sr);
    }
    // Both lines hang under this one object, so switching it hides or shows them together.
    lines->SetActive(false);

    GameObject* hand =
        Obj("handTips", nullptr, {PFScene::kDropButton.x + 0.7f, PFScene::kDropButton.y + 0.3f});
    Picture(hand, kArt + "Hand", 55);
    hand->SetActive(false);

    GameObject* mgrObj = Obj("PFMgr");
    auto* mgr = mgrObj->AddComponent<PFMgr>();
    GameObject* sparkObj = Obj("victoryFx", mgrObj, {0, 2});
    Effect(sparkObj, "confetti", 80);
    mgr->_onClickScr = click;
    mgr->_handTips = hand;
    // Entry i holds the layout of index i, including those marked invalid, so an index can be used
    // directly on the list.
    for (int i = 0; i < PFMgr::kLevelCount; ++i) mgr->_levels.emplace_back(PFScene::BuildLevel(i));

    PFUI* ui = PFScene::BuildScreen(mgr);
    // If the menu or its pause button is not found, _pauseBtn stays unset and the scene is still
    // built.
    if (GameObject* menu = Prefabs::Get("GameUI").Instantiate())  // the shared pause menu
        if (Transform* pause = menu->transform()->Find("objPauseButton"))
            ui->_pauseBtn = pause->gameObject()->GetComponent<Button>();
    Prefabs::Get("WatchVideoContinue").Instantiate();

    // Analytics: the level starts with the scene and ends when the victory or failure panel shows.
    const std::string level = AnalyticsLevel::Name(PFScene::kName, PFMgr::ReadLevelIndex() + 1);
    // The name carries the level number from 1, so a stored index of 0 is reported as level 1.
    // Start and both End calls must get the same string to refer to one level.
    AnalyticsLevel::Start(level);
    AnalyticsLevel::End(level, mgr->_nextUI.get());
    AnalyticsLevel::End(level, mgr->_againUI.get());
}

// Registers the builder under the scene's name during static initialisation. kArt and the
// materials are defined higher up in this file, so they are initialised before this line runs.
SceneRegistrar penguinScene(PFScene::kName, &BuildPenguinScene);

}  // namespace

}  // namespace lh
