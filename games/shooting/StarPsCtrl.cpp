/*
 * A coroutine walks the effect list, pausing before every entry but the first.
 */
#include "games/shooting/StarPsCtrl.h"

#include "platform/anim/ParticleEffect.h"

namespace lh {

Routine StarPsCtrl::PlayAll() {
    for (size_t i = 0; i < _psStars.size(); ++i) {
        if (i > 0) co_await Wait(0.5);
        // An unset effect is skipped, but its half second still passes.
        if (ParticleEffect* ps = _psStars[i].get()) ps->Play();
    }
}

}  // namespace lh
