/*
 * Wires each mini-game button to one shared handler with its own lock and scene name.
 */
#include "hub/UIMiniGameMgr.h"

#include "core/AudioManager.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/ui/Button.h"

namespace lh {

void UIMiniGameMgr::Start() {
    // The flag is read at click time through this, so a lock changed later counts without wiring
    // the button again.
    if (_btnGame1) _btnGame1->onClick.AddListener([this] { Open(_btnGame1Lock, "保护企鹅"); });
    if (_btnGame2) _btnGame2->onClick.AddListener([this] { Open(_btnGame2Lock, "投篮游戏"); });
    if (_btnGame3) _btnGame3->onClick.AddListener([this] { Open(_btnGame3Lock, "汉字找茬"); });
}

void UIMiniGameMgr::Open(bool locked, const char* scene) {
    if (locked) return;
    AudioManager::Instance()->PlayEffect("按钮");
    SingletonNormal<SceneMgr>::Instance()->LoadNextScene(scene);
}

}  // namespace lh
