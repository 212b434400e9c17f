// The loading scene "SceneLoading": a backdrop and the jumping character under its controller.
#include "core/SceneLoadingCtrl.h"
#include "platform/anim/Armature.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {
void BuildSceneLoading() {
    Camera::main().backgroundColor = {0.75f, 0.9f, 0.98f, 1};  // the sky of the entrance
    GameObject* root = GameObject::Create("SceneLoading");
    auto* ctrl = root->AddComponent<SceneLoadingCtrl>();
    GameObject* bone = GameObject::Create("bone", root->transform());
    bone->transform()->SetLocalPosition({0, -0.5f, 0});
    auto* arm = bone->AddComponent<Armature>();
    arm->Load("Armatures/LoadingHero");
    bone->SetActive(false);
    ctrl->_bone = arm;
}

SceneRegistrar reg("SceneLoading", &BuildSceneLoading);
}  // namespace

}  // namespace lh
