/*
 * Both entry points start the same coroutine, which waits and then runs the action; they differ
 * only in whether it gets an owner's life token to test first.
 */
#include "core/WaitToDoSomething.h"

#include <memory>
#include <string>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Routine.h"

namespace lh {

namespace {
Routine WaitThenDo(float seconds, std::shared_ptr<LifeToken> owner, std::function<void()> action) {
    Log::Debug("等待" + FormatNumber(seconds) + "秒");
    co_await Wait(seconds);
    // The shared token can be read even after the owner is destroyed; a null token skips the test.
    if (owner && !owner->alive) co_return;
    if (action) action();
}
}  // namespace

void WaitToDoSomething::WaitForTimeToDo(float seconds, const Object* owner, std::function<void()> action) {
    if (!owner) {
        Log::Warning(
            "WaitForTimeToDo: an action without an owner is dropped (services that live across "
            "scenes use WaitForTimeToDoAcrossScenes)");
        return;
    }
    StartCoroutine(WaitThenDo(seconds, owner->Life(), std::move(action)));
}

void WaitToDoSomething::WaitForTimeToDoAcrossScenes(float seconds, std::function<void()> action) {
    StartCoroutine(WaitThenDo(seconds, nullptr, std::move(action)));
}

}  // namespace lh
