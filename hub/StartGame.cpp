/*
 * Finds its button and armature once at start, then answers a click with a sound, one run of
 * "Click" and the request for the next scene. Without an armature the scene still changes.
 */
#include "hub/StartGame.h"

#include "core/AudioManager.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/anim/Armature.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"

namespace lh {

void StartGame::Start() {
    _btnStart = gameObject()->GetComponentInChildren<Button>();
    _bone = gameObject()->GetComponentInChildren<Armature>();
    if (_btnStart) _btnStart->onClick.AddListener([this] { OnStart(); });
}

void StartGame::OnStart() {
    Log::Debug("开始按钮音效");
    AudioManager::Instance()->PlayEffect("Start");
    if (_bone) _bone->Play("Click", 1);
    SingletonNormal<SceneMgr>::Instance()->LoadNextScene("关卡选择");
}

}  // namespace lh
