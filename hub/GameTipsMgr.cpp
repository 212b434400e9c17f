/*
 * Turns a "ShowRoleTip" message into a visible overlay, a role animation, a spoken line and a
 * delayed hide. The number of values in the message decides how long the overlay stays, and the
 * listener is registered from Awake to OnDestroy.
 */
#include "hub/GameTipsMgr.h"

#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "platform/anim/Armature.h"

namespace lh {

void GameTipsMgr::Awake() {
    if (_goAll)
        if (Transform* role = _goAll->transform()->Find("Role"))
            _bone = role->gameObject()->GetComponent<Armature>();
    MessageCenter::AddMsgListener("ShowRoleTip", Listen(this, &GameTipsMgr::OnShowRoleTip));
}

void GameTipsMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener("ShowRoleTip", Listen(this, &GameTipsMgr::OnShowRoleTip));
}

void GameTipsMgr::OnShowRoleTip(const MessageEntity* me) {
    if (!me || me->Key.empty()) return;
    if (_goAll) _goAll->SetActive(true);
    if (_bone) _bone->Play(me->Key, -1);
    VoiceManager* voices = VoiceManager::Instance();
    // The given seconds win over the line's length: with a line and 2 as values the overlay hides
    // after 2 s even if the line lasts 5.
    if (me->Count() >= 2) {
        if (voices) voices->PlayVoices((*me)[0].AsString());
        HideAfter((*me)[1].AsFloat());
    } else if (me->Count() == 1) {
        auto clip = voices ? voices->PlayVoices((*me)[0].AsString()) : nullptr;
        HideAfter(clip ? static_cast<float>(clip->length()) : kDefaultSeconds);
    } else {
        HideAfter(kDefaultSeconds);
    }
}

void GameTipsMgr::HideAfter(float seconds) {
    // Captured as a Ref and tested later, since the overlay can be destroyed before the delay
    // ends.
    Ref<GameObject> overlay = _goAll;
    WaitToDoSomething::Instance()->WaitForTimeToDo(seconds, this, [overlay] {
        if (overlay) overlay->SetActive(false);
    });
}

}  // namespace lh
