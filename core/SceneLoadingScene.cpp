// The loading scene "SceneLoading": a backdrop and the jumping character under its controller.
#include "core/SceneLoadingCtrl.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/anim/Armature.h"

namespace lh {

namespace {
void BuildSceneLoading() {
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
