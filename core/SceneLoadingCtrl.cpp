/*
 * Loads the scene named by SceneMgr while holding back its activation. Loading starts the load and
 * blocks activation; Update counts frames once progress reaches 0.9, then lets the scene in.
 */
#include "core/SceneLoadingCtrl.h"

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"

namespace lh {

void SceneLoadingCtrl::Start() {
    StartCoroutine(Loading());
    if (_bone) _bone->gameObject()->SetActive(true);
}

Routine SceneLoadingCtrl::Loading() {
    transform()->SetAsLastSibling();
    const std::string target = SingletonNormal<SceneMgr>::Instance()->SceneName;
    if (target.empty()) co_return;
    _async = SceneManager::LoadSceneAsync(target);
    if (!_async) co_return;  // no such scene: the loading scene stays
    _async->allowSceneActivation = false;
    if (_bone) _bone->Play("Jump", -1);
    while (_async && !_async->isDone()) co_await NextFrame();
}

void SceneLoadingCtrl::Update() {
    // _async stays null when the target is empty or unknown, so Update then does nothing.
    if (!_async || _async->progress() < 0.9f) return;
    if (_curProgress >= kHoldFrames) {
        _async->allowSceneActivation = true;
        if (_bone) _bone->gameObject()->SetActive(false);
    } else {
        ++_curProgress;
    }
}

}  // namespace lh
