/*
 * Chooses one of two timed sequences when the scene starts, going by a stored flag: a complaint
 * that leads to the drawing scene, or an ending after which the flag is cleared. Both send a
 * message at once and hand their later steps to delayed calls, so Start returns long before either
 * sequence is over.
 */
#include "hub/kitchen/KitchenMgr.h"

#include <string>

#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "hub/StoryAnalytics.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/store/Prefs.h"

namespace lh {

void KitchenMgr::Start() {
    if (Prefs::GetInt(kFinishKey, 0) != 1) {
        Opening();
    } else {
        Ending();
        Prefs::SetInt(kFinishKey, 0);
    }
}

void KitchenMgr::Opening() {
    ReportStoryStart(kLevelName);
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("Sad2", std::string("一笔画1")));
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(
        kOpeningSeconds, this, [] { SingletonNormal<SceneMgr>::Instance()->LoadNextScene(kDrawingScene); });
}

void KitchenMgr::Ending() {
    if (_ps) _ps->Play();
    MessageCenter::DispatchMessage("ShowRoleTip",
                                   MessageEntity("HappyFinish2", std::string("过马路4"), 4.0f));
    WaitToDoSomething* wait = SingletonMono<WaitToDoSomething>::Instance();
    Ref<ParticleEffect> ps = _ps;
    Ref<Armature> bone = _bone;
    // The particles stop after 4 seconds and the role's animation starts a second later, at about
    // 5, so both come before the comic, which is timed separately from the same start and follows
    // at 6.
    wait->WaitForTimeToDo(4, this, [this, ps, bone] {
        if (ps) ps->Stop();
        SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(1, this, [bone] {
            if (bone) bone->Play("Dredge", 1);
        });
    });
    wait->WaitForTimeToDo(kEndingComicSeconds, this, [] {
        MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", MessageEntity("Level4"));
        ReportStoryEnd(kLevelName);
    });
}

}  // namespace lh
