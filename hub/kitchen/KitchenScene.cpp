// The kitchen "厨房": the role beside the blocked sink (armature "bone": "Idle" while blocked,
// "Dredge" when it unblocks it), the happy ending's bubbles "ps", a few decorations, the shared pause
// menu, comic player and tip overlay.
#include <string>

#include "hub/HubWorld.h"
#include "hub/kitchen/KitchenMgr.h"
#include "hub/kitchen/PsSelfDestroy.h"
#include "hub/kitchen/TweenPs.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {

using hub::WorldParticles;

const std::string kArt = "Hub/Kitchen/";

TweenPs* Decorate(ParticleEffect* fx, Vec3 offset, float seconds) {
    auto* deco = fx->gameObject()->AddComponent<TweenPs>();
    deco->_pos = offset;
    deco->_time = seconds;
    return deco;
}

void BuildKitchen() {
    Camera::main().backgroundColor = {0.91f, 0.97f, 0.93f, 1};
    GameObject* back = GameObject::Create("kitchen");
    auto* sr = back->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + "Sprites/KitchenBack");
    sr->SetSortingOrder(-10);

    auto* mgr = GameObject::Create("KitchenMgr")->AddComponent<KitchenMgr>();
    GameObject* role = GameObject::Create("bone");
    role->transform()->SetPosition({0.6f, -4.2f, 0});
    role->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* bone = role->AddComponent<Armature>();
    bone->Load(kArt + "Armatures/KitchenRole");
    bone->SetSortingOrder(2);
    bone->Play("Idle", 0);  // the water bubbles in the blocked sink
    mgr->_bone = bone;

    ParticleEffect* ps = WorldParticles("ps", kArt + "Effects/HappyBubbles", {2.4f, -0.6f, 0}, 6);
    Decorate(ps, {1.2f, 0, 0}, 1.5f)->ribbon = true;
    mgr->_ps = ps;

    // Decorations: a twinkle spinning on the window, a little steam drifting over the sink, and a puff
    // of dust from the cupboard that removes itself once it has settled.
    ParticleEffect* twinkle = WorldParticles("psTwinkle", kArt + "Effects/Twinkle", {-5.6f, 2.4f, 0}, 1);
    twinkle->playOnAwake = true;
    Decorate(twinkle, {}, 1)->rotatebool = true;
    ParticleEffect* steam = WorldParticles("psSteam", kArt + "Effects/Steam", {2.4f, -0.4f, 0}, 1);
    steam->playOnAwake = true;
    Decorate(steam, {0, 0.5f, 0}, 2);
    ParticleEffect* puff = WorldParticles("psPuff", "Effects/Sparkle", {6.3f, -2.3f, 0}, 3);
    puff->playOnAwake = true;
    puff->gameObject()->AddComponent<PsSelfDestroy>();

    for (const char* name : {"GameUI", "GameEnd", "GameTips"}) Prefabs::Get(name).Instantiate();
}

SceneRegistrar reg("厨房", &BuildKitchen);

}  // namespace

}  // namespace lh
