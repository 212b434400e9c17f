// The repair scene "RepairBasketball": sky and court, the broken stand with its backboard armature,
// old rim, hammer and the six hammer targets, the old rim's close-up, the hint arrow, the victory
// particles, the manager, the shared pause menu, role tips and comics, and the level reports. The
// steps that come later (boards, sanding, painting, the new basket and rim) are in RepairSceneSteps.cpp.
#include "games/repair/RepairScene.h"

#include "games/repair/RepairBasketballBasketry.h"
#include "games/repair/RepairBasketballCloud.h"
#include "games/repair/RepairBasketballManager.h"
#include "games/repair/RepairBasketballRack.h"
#include "games/repair/RepairBasketballScrew.h"
#include "games/repair/RepairHint.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldFactory.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"

namespace lh {

namespace repair {

const std::string kArt = "games/repair/";

// Builds an object with one sprite. A positive width scales the picture evenly to that many units
// across, so a sprite 6 wide asked for at 3 gets scale 0.5; otherwise the scale stays as it is.
GameObject* Picture(const std::string& name, GameObject* parent, Vec2 pos, const std::string& picture,
                    int order, float width) {
    GameObject* go = Obj(name, parent, pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + picture);
    sr->SetSortingOrder(order);
    // A picture that failed to load or has no width must not reach the division.
    if (width > 0 && sr->sprite() && sr->sprite()->size().x > 0) {
        const float s = width / sr->sprite()->size().x;
        go->transform()->SetLocalScale({s, s, 1});
    }
    return go;
}

GameObject* FingerHint(const std::string& name, std::function<bool()> showWhen,
                       std::function<Vec2()> follow) {
    GameObject* go = Obj(name);
    auto* arm = go->AddComponent<Armature>();
    arm->Load("Armatures/HintFinger");
    arm->SetSortingOrder(100);
    arm->Play("Tap", 0);
    // RepairHint hides the pictures without switching the object off; pulse stays 0, so the finger
    // keeps its size.
    auto* hint = go->AddComponent<RepairHint>();
    hint->showWhen = std::move(showWhen);
    hint->follow = std::move(follow);
    return go;
}

// Serves both rims: the old one with screws that come out, the new one with screws that go in. The
// draw orders stack shaft 45, plate 50, hole 51, screw 60 and wrench 70, so the plate covers the
// shaft.
GameObject* BuildRimCloseUp(const std::string& name, GameObject* parent, Vec2 pos, bool newRim) {
    GameObject* rimObj = Obj(name, parent, pos);
    Picture("plate", rimObj, {0, 0}, newRim ? "NewRimPlate" : "RimPlate", 50);
    auto* rim = rimObj->AddComponent<RepairBasketballBasketry>();
    rim->isgoin = newRim;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = RepairScene::ScrewPos(i);
        Picture("hole" + std::to_string(i), rimObj, p, "Hole", 51);
        // An incoming screw waits above its hole and sinks 1.2 units into it.
        GameObject* holder = Obj("holder" + std::to_string(i), rimObj, {p.x, p.y + (newRim ? 1.2f : 0)});
        // Must stay the holder's first child: Finish raises child 0 of the holder to the front.
        Picture("shaft", holder, {0, -0.7f}, "ScrewShaft", 45);
        GameObject* screwObj = Picture("screw" + std::to_string(i), holder, {0, 0}, "Screw", 60);
        auto* circle = screwObj->AddComponent<CircleCollider2D>();
        // The radius is local, so dividing by the picture's scale cancels that scale; at 0.5 the
        // local radius doubles.
        circle->SetRadius(RepairScene::kScrewRadius / screwObj->transform()->localScale().x);
        circle->SetIsTrigger(true);
        circle->SetEnabled(false);
        auto* screw = screwObj->AddComponent<RepairBasketballScrew>();
        // The two isgoin flags have opposite senses: on the rim it is set for the new rim, on the
        // screw for one that comes out.
        screw->isgoin = !newRim;
        rim->_screw.emplace_back(screw);
    }
    GameObject* wrench = Obj("wrench", rimObj, RepairScene::kWrenchPark);
    wrench->transform()->SetLocalRotationZ(-20);
    // The picture's ring sits on the screw when the wrench is at (-1.72, 0.25) on it at scale 1.05;
    // the handle points the way the screw does, at the finger.
    Picture("picture", wrench, {1.72f / 1.05f + 1.1f, -0.25f / 1.05f}, "Wrench", 70);
    rim->_wrench = wrench;
    if (newRim) rimObj->SetActive(false);
    return rimObj;
}

}  // namespace repair

namespace {

using namespace repair;

Armature* WorldArmature(const std::string& name, GameObject* parent, Vec2 pos, const std::string& path,
                        int order) {
    GameObject* go = Obj(name, parent, pos);
    auto* arm = go->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/" + path);
    arm->SetSortingOrder(order);
    return arm;
}

void BuildSky() {
    Picture("background", nullptr, {0, 0}, "Background", -100);
    // Positive speeds drift right; the third cloud, starting at 9, needs about 39 s to reach 20
    // and wrap.
    const struct {
        Vec2 pos;
        float speed, width;
    } clouds[] = {{{-6, 3.9f}, 0.35f, 3.0f}, {{2.5f, 4.2f}, 0.22f, 2.2f}, {{9, 3.4f}, 0.28f, 2.6f}};
    int i = 0;
    for (const auto& c : clouds) {
        GameObject* cloud = Picture("cloud" + std::to_string(++i), nullptr, c.pos, "Cloud", -90, c.width);
        cloud->AddComponent<RepairBasketballCloud>()->speed = c.speed;
    }
}

// The broken stand: backboard armature (child 0), the old rim (child 1), pole, hammer and targets.
RepairBasketballRack* BuildRack() {
    // RepairBasketballRack::Start takes the backboard and the old rim by child index, but hammer
    // and points by name, so the order of the first two and those names must stay.
    GameObject* rack = Obj("rack", nullptr, RepairScene::kRackOrigin);
    WorldArmature("backboardDB", rack, {0, 0}, "Backboard", 10);
    GameObject* oldRim = Obj("oldRim", rack);
    // The offset sits on the picture, so Restore's moves of oldRim to local y 0.5 and -10 add to
    // it.
    Picture("picture", oldRim, {0, RepairScene::kOldRimY}, "OldRim", 12);
    Picture("pole", rack, {0, -3.9f}, "Pole", 5);
    GameObject* points = Obj("points", rack);
    // Six targets in blow order, matching kBlows and the board animations in the rack's code.
    for (int i = 0; i < 6; ++i) Obj("point" + std::to_string(i), points, RepairScene::PiecePos(i));
    Armature* hammer = WorldArmature("hammer", rack, {3.8f, -0.6f}, "Hammer", 50);
    hammer->gameObject()->SetActive(false);
    auto* box = rack->AddComponent<BoxCollider2D>();
    // Adding 3 to the height and lowering the centre by 1.2 makes the box reach 0.3 past half the
    // board height at the top and 2.7 past it at the bottom.
    box->SetSize({RepairScene::kBoardSize.x, RepairScene::kBoardSize.y + 3.0f});
    box->SetOffset({0, -1.2f});
    box->SetIsTrigger(true);
    return rack->AddComponent<RepairBasketballRack>();
}

void BuildRepair() {
    Camera::main().Reset();
    Camera::main().orthographicSize = RepairScene::kOrthographicSize;
    Camera::main().backgroundColor = {0.62f, 0.84f, 0.96f, 1};

    Obj("levelStart")->AddComponent<UI_AnalyticsStartLevel>()->levelName = RepairScene::kLevelName;
    GameObject* levelEnd = Obj("levelEnd");
    levelEnd->AddComponent<UI_AnalyticsEndLevel>()->levelName = RepairScene::kLevelName;
    // Stays off until Celebrate switches it on at the end of the story.
    levelEnd->SetActive(false);

    BuildSky();
    RepairBasketballRack* rack = BuildRack();
    GameObject* basketry = BuildRimCloseUp("basketry", nullptr, RepairScene::kCloseUp, false);
    // SetBasketry shows it once the drag's zoom has ended.
    basketry->SetActive(false);
    GameObject* scrabble = BuildBoards(rack);
    // AddBoard shows this tool; SetDye then shows the second one and, after that, complete.
    GameObject* polishing = BuildTool("polishing", false);
    GameObject* dye = BuildTool("dye", true);
    GameObject* complete = BuildComplete();

    GameObject* tips = Picture("tips", nullptr, {0, 0}, "TurnArrow", 190, 2.4f);
    tips->SetActive(false);
    GameObject* ps = Obj("ps", nullptr, {0, 2.5f});
    auto* fx = ps->AddComponent<ParticleEffect>();
    fx->Load(kArt + "Effects/Celebrate");
    fx->SetSortingOrder(150);

    // Step 1: the finger taps the stand until it is dragged.
    Ref<RepairBasketballRack> rackRef(rack);
    // OnMouseDrag destroys this collider, which empties the reference and ends the hint without a
    // message.
    Ref<BoxCollider2D> standBox(rack->gameObject()->GetComponent<BoxCollider2D>());
    FingerHint(
        "standHint", [standBox] { return standBox && standBox->gameObject()->activeInHierarchy(); },
        [] {
            return RepairScene::kRackOrigin + Vec2{0.6f, -0.4f};
        });
    // Step 3: the finger taps the next piece to knock out.
    FingerHint(
        "hammerHint",
        [rackRef] {
            RepairBasketballRack* r = rackRef.get();
            // The test below 6 matters after the last blow, when ishammer stays set for another
            // second. A held button hides the finger.
            return r && r->gameObject()->activeInHierarchy() && r->ishammer() && r->pointindex() < 6 &&
                   !Input::GetMouseButton(0);
        },
        [rackRef] {
            RepairBasketballRack* r = rackRef.get();
            Transform* points = r ? r->transform()->Find("points") : nullptr;
            // LateUpdate asks for the point only while showWhen holds, so the index is below 6
            // here; min keeps it on the last target in any case.
            Transform* p = points ? points->GetChild(std::min(r->pointindex(), 5)) : nullptr;
            return p ? Vec2(p->position()) : Vec2{};
        });

    Prefabs::Get("GameUI").Instantiate();  // its return button goes to the hub
    Prefabs::Get("GameTips").Instantiate();
    Prefabs::Get("GameEnd").Instantiate();

    auto* mgr = Obj("RepairBasketballManager")->AddComponent<RepairBasketballManager>();
    // A template, not a scene object: SetTexiao makes a copy for each finished screw.
    mgr->_texiao = Prefabs::Get("RepairTexiao");
    mgr->_ps = fx;
    mgr->_tips = tips;
    mgr->_rack = rack->gameObject();
    mgr->_basketry = basketry;
    mgr->_scrabble = scrabble;
    mgr->_polishing = polishing;
    mgr->_dye = dye;
    mgr->_complete = complete;
    mgr->_levelEnd = levelEnd;
}

GameObject* BuildSpark() {
    GameObject* spark = Obj("RepairTexiao");
    auto* fx = spark->AddComponent<ParticleEffect>();
    fx->Load(kArt + "Effects/Spark");
    // 195 draws the spark over the hint arrow at 190. SetTexiao starts the effect on the copy, so
    // nothing is played here.
    fx->SetSortingOrder(195);
    return spark;
}

// These file-scope objects register both builders during static initialization; the template name
// must match the one BuildRepair gives to Prefabs::Get.
PrefabRegistrar sparkTemplate("RepairTexiao", &BuildSpark);
SceneRegistrar repairScene(RepairScene::kName, &BuildRepair);

}  // namespace

}  // namespace lh
