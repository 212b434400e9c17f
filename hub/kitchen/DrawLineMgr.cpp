/*
 * Steps through the drawings: each "FinishOne" message switches on the next entry of _levels, and
 * the one that finds no next entry starts the delayed return to the kitchen.
 */
#include "hub/kitchen/DrawLineMgr.h"

#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "hub/Finger_Tips.h"
#include "hub/kitchen/KitchenMgr.h"
#include "platform/base/Log.h"
#include "platform/store/Prefs.h"

namespace lh {

void DrawLineMgr::Awake() {
    MessageCenter::AddMsgListener("FinishOne", Listen(this, &DrawLineMgr::OnFinishOne));
}

void DrawLineMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener("FinishOne", Listen(this, &DrawLineMgr::OnFinishOne));
}

void DrawLineMgr::Start() {
    Finger_Tips::Instance()->ShowFinger(kFingerFrom, kFingerTo, kFingerSeconds, true);
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices("一笔画2");
}

void DrawLineMgr::OnFinishOne(const MessageEntity*) {
    _index += 1;
    // With four drawings, messages one to three set _index to 1, 2 and 3; the fourth sets it to 4,
    // past the end, and falls through.
    if (_index < static_cast<int>(_levels.size())) {
        if (GameObject* next = _levels[static_cast<size_t>(_index)]) next->SetActive(true);
        return;
    }
    Log::Debug("完成一笔画关卡");
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(1, this, [] {
        // Stored before the scene is loaded, so the kitchen finds the flag.
        Prefs::SetInt(KitchenMgr::kFinishKey, 1);
        SingletonNormal<SceneMgr>::Instance()->LoadNextScene("厨房");
    });
}

}  // namespace lh
