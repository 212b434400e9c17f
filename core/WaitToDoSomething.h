#pragma once
// The delayed-action runner, reached through SingletonMono<WaitToDoSomething>::Instance(): it lives on
// its own scene object that survives scene loads. StopAllCoroutines() drops every pending action.
//
// Scene code schedules with an owner, so that an action never outlives the object (and the scene) it
// belongs to: a direct scene load does not stop the runner, but it does destroy the owner.
#include <functional>

#include "core/SingletonMono.h"
#include "platform/scene/GameObject.h"

namespace lh {

class WaitToDoSomething : public SingletonMono<WaitToDoSomething> {
public:
    // Runs action once after `seconds` of scaled game time, unless `owner` (a scene object or one of
    // its components) has been destroyed by then. A null owner is a mistake: it is logged and the action
    // is dropped.
    void WaitForTimeToDo(float seconds, const Object* owner, std::function<void()> action);
    // For services that live across scenes: runs action after `seconds` whatever scene is loaded by then
    // (a routed scene change still drops it).
    void WaitForTimeToDoAcrossScenes(float seconds, std::function<void()> action);
    // Actions scheduled and not yet run or dropped.
    int PendingCount() const { return RunningRoutineCount(); }
};

}  // namespace lh
