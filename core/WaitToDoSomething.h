#pragma once
// The delayed-action runner, reached through SingletonMono<WaitToDoSomething>::Instance(): it lives on
// its own scene object that survives scene loads. StopAllCoroutines() drops every pending action.
#include <functional>

#include "core/SingletonMono.h"
#include "platform/GameObject.h"

namespace lh {

class WaitToDoSomething : public SingletonMono<WaitToDoSomething> {
public:
    // Runs action once after `seconds` of scaled game time.
    void WaitForTimeToDo(float seconds, std::function<void()> action);
    // The same, but the action is skipped when `owner` has been destroyed by then.
    void WaitForTimeToDo(float seconds, const Object* owner, std::function<void()> action);
    // Actions scheduled and not yet run or dropped.
    int PendingCount() const { return RunningRoutineCount(); }
};

}  // namespace lh
