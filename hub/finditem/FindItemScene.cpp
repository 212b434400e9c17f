// The find-the-lost-item scene "寻找失物": a bedroom with the magic mirror on the left (where the
// outlines show), the stand on the right (where the candidates show), the switch and confirm buttons
// under the stand, the child in the bottom-left corner (where the tip role stands too), the shared
// pause menu, comic player and tip overlay.
//
// Layout in world units (landscape camera, 17.8 x 10): mirror glass centre (-2.2, -0.6); candidates
// on the stand at (3.6, -0.3); buttons at (2.3, -3.3) and (4.9, -3.3). Two curtains cover the mirror
// and the stand during the opening tip and open as the first outline flickers.
#include <string>

#include "hub/HubWorld.h"
#include "hub/finditem/FindItemCtrl.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {

using hub::WorldArmature;
using hub::WorldParticles;
using hub::WorldSprite;

const std::string kArt = "Hub/FindItem/";
constexpr Vec3 kGlass{-2.2f, -0.6f, 0};
constexpr Vec3 kStand{3.6f, -0.3f, 0};
constexpr float kOutlineScale = 1.15f;
// Outlines are the thing's own picture, tinted dark.
constexpr Color kShadow{0.1f, 0.08f, 0.12f, 1};

// The twelve things, the first eight of which also have an outline in the mirror.
const char* const kThings[] = {"Cap",  "Ball",     "Teddy", "Shoe",   "Book", "Cup",
                               "Duck", "Umbrella", "Sock",  "Mitten", "Kite", "ToyCar"};
constexpr int kOutlines = 8;

GameObject* WorldButton(const std::string& name, const std::string& armature, Vec3 pos) {
    Armature* arm = WorldArmature(name, kArt + "Armatures/" + armature, pos, 1, 4);
    arm->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.85f);
    arm->gameObject()->SetActive(false);  // shown once an outline has settled
    return arm->gameObject();
}

void BuildFindItem() {
    Camera::main().backgroundColor = {0.87f, 0.95f, 0.98f, 1};
    WorldSprite("room", kArt + "Sprites/Bedroom", {0, 0, 0}, -10);

    auto* ctrl = GameObject::Create("FindItemCtrl")->AddComponent<FindItemCtrl>();
    ctrl->_mirrorBone = WorldArmature("mirrorBone", kArt + "Armatures/Mirror", {kGlass.x, -3.9f, 0}, 1, 2);
    WorldSprite("stand", kArt + "Sprites/Stand", {kStand.x, -1.75f, 0}, 2);

    for (int i = 0; i < kOutlines; ++i) {
        GameObject* outline = WorldSprite(kThings[i], kArt + "Sprites/" + kThings[i], kGlass, 5);
        outline->SetTag("ItemBlack");
        outline->transform()->SetLocalScale({kOutlineScale, kOutlineScale, 1});
        outline->GetComponent<SpriteRenderer>()->SetColor(kShadow);
    }
    for (const char* thing : kThings)
        WorldSprite(thing, kArt + "Sprites/" + thing, kStand, 6)->SetTag("ItemOrigin");

    for (const auto& [name, x] : {std::pair{"mirrorCurtain", kGlass.x}, std::pair{"standCurtain", kStand.x}})
        WorldArmature(name, kArt + "Armatures/Curtain", {x, 2.6f, 0}, 1, 8)->Play("Open", 1);

    ctrl->_btnWrong = WorldButton("btnWrong", "SwitchButton", {2.3f, -3.3f, 0});
    ctrl->_btnRight = WorldButton("btnRight", "ConfirmButton", {4.9f, -3.3f, 0});

    // The child stands where the tip overlay shows the role (230, 60 px from the bottom-left corner of
    // the 1920 x 1080 canvas, 1.8 times its size, one armature unit 100 px), so the two read as one.
    constexpr float kPxPerUnit = 108;  // 1080 px over the camera's 10 units
    GameObject* role = GameObject::Create("role");
    role->transform()->SetPosition({-960 / kPxPerUnit + 230 / kPxPerUnit, -5 + 60 / kPxPerUnit, 0});
    WorldArmature("roleBone", kArt + "Armatures/FindKid", {0, 0, 0}, 1.8f * 100 / kPxPerUnit, 4,
                  role->transform());
    role->SetActive(false);
    ctrl->_role = role;

    ctrl->_psShiny = WorldParticles("psShiny", "Effects/Sparkle", kGlass, 9);
    WorldParticles(FindItemCtrl::kConfetti, kArt + "Effects/Ribbons", {0, 5.4f, 0}, 20);

    for (const char* name : {"GameUI", "GameEnd", "GameTips"}) Prefabs::Get(name).Instantiate();
}

SceneRegistrar reg("寻找失物", &BuildFindItem);

}  // namespace

}  // namespace lh
