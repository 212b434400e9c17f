/*
 * Builds plain world objects for scene code: each helper creates a named object, places it, adds
 * one component, loads its asset and sets its sorting order. The pointer returned is meant for
 * further setup, such as a tag, a tint or a collider.
 */
#include "hub/HubWorld.h"

#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace lh::hub {

GameObject* WorldSprite(const std::string& name, const std::string& picture, Vec3 pos, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->LoadSprite(picture);
    sr->SetSortingOrder(order);
    return go;
}

Armature* WorldArmature(const std::string& name, const std::string& path, Vec3 pos, float scale, int order,
                        Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is relative to the parent, so the find-item scene can leave the child's
    // armature at {0, 0, 0} and place the role above it.
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* arm = go->AddComponent<Armature>();
    arm->Load(path);
    arm->SetSortingOrder(order);
    return arm;
}

ParticleEffect* WorldParticles(const std::string& name, const std::string& effect, Vec3 pos, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->Load(effect);
    fx->SetSortingOrder(order);
    return fx;
}

}  // namespace lh::hub
