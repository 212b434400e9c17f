/*
 * Adds up play time and opens each pop-up once its time has come and the moment suits. The open
 * and close messages switch isRightTime, which can replace the pause for the two panels and the
 * main scene for the hint. The first copy alone listens, counts and opens; later copies stay idle.
 */
#include "shell/panels/LoadMoreOfUs.h"

#include "core/MessageCenter.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"

namespace lh {

void LoadMoreOfUs::Awake() {
    _isFirstCopy = KeepFirstCopy();
    if (!_isFirstCopy) return;
    MessageCenter::AddMsgListener("LoadMoreOfUs_Open", Listen(this, &LoadMoreOfUs::OnOpen));
    MessageCenter::AddMsgListener("LoadMoreOfUs_Close", Listen(this, &LoadMoreOfUs::OnClose));
}

void LoadMoreOfUs::OnDestroy() {
    // A later copy added no listeners, so it has none to remove.
    if (!_isFirstCopy) return;
    MessageCenter::RemoveMsgListener("LoadMoreOfUs_Open", Listen(this, &LoadMoreOfUs::OnOpen));
    MessageCenter::RemoveMsgListener("LoadMoreOfUs_Close", Listen(this, &LoadMoreOfUs::OnClose));
}

void LoadMoreOfUs::Start() {
    if (_isFirstCopy) currentScene = SceneManager::GetActiveSceneName();
}

void LoadMoreOfUs::OnOpen(const MessageEntity* /*me*/) {
    isRightTime = true;
}

void LoadMoreOfUs::OnClose(const MessageEntity* /*me*/) {
    isRightTime = false;
}

GameObject* LoadMoreOfUs::Open(const std::string& templateName) {
    Prefab p = Prefabs::Get("Prefabs/" + templateName);
    if (!p) {
        Log::Warning("timed pop-up: no template Prefabs/" + templateName);
        return nullptr;
    }
    return p.Instantiate();
}

void LoadMoreOfUs::Update() {
    if (!_isFirstCopy) return;
    currentScene = SceneManager::GetActiveSceneName();
    _time += Time::deltaTime();
    const bool paused = Time::timeScale() == 0;
    GameObject* open = _open.get();
    // A destroyed pop-up and one that is merely hidden both count as closed.
    const bool free = !open || !open->activeInHierarchy();
    if (free && !isRecShowed && _time >= recTimer && (paused || isRightTime)) {
        // Set before opening, so a missing template is logged once and not tried again every
        // frame.
        isRecShowed = true;
        _open = Open(strNameOfRecTemplate);
    } else if (free && !isRateShowed && _time >= rateTimer && (paused || isRightTime)) {
        isRateShowed = true;
        _open = Open(strNameOfRateTemplate);
    }
    if (!isClickMeInvoked && _time >= miniTimer && (currentScene == mainSceneName || isRightTime)) {
        isClickMeInvoked = true;
        // Not kept in _open: the hint neither waits for the two panels nor holds them back.
        Open(strNameOfMiniTemplate);
    }
}

}  // namespace lh
