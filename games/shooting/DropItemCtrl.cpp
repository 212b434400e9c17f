/*
 * Schedules the delayed Destroy in Start, so it needs no timer or Update.
 */
#include "games/shooting/DropItemCtrl.h"

namespace lh {

void DropItemCtrl::Start() {
    Destroy(gameObject(), 2);
}

}  // namespace lh
