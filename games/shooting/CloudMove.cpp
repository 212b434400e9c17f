/*
 * Keeps a cloud crossing the sky by having each finished pass start the next.
 */
#include "games/shooting/CloudMove.h"

#include "core/WaitToDoSomething.h"
#include "platform/base/Random.h"
#include "platform/tween/Tween.h"

namespace lh {

void CloudMove::Pass() {
    WaitToDoSomething::Instance()->WaitForTimeToDo(DelayTime, this, [this] {
        Tween::MoveX(transform(), -13, Duration)->SetEase(Ease::Linear)->OnComplete([this] {
            // Both x = -13 and x = 12 lie well outside the 10.8-unit view, so the jump back is not
            // seen.
            transform()->SetPosition({12, Random::Range(4.0f, 8.5f), 0});
            Duration = static_cast<float>(Random::Range(18, 30));
            Pass();
        });
    });
}

}  // namespace lh
