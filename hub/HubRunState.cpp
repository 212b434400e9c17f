/*
 * Clears static fields that outlive scenes; count and order go back together.
 */
#include "hub/HubRunState.h"

#include "hub/EntranceMgr.h"
#include "hub/GameSelectMgr.h"

namespace lh {

void ResetHubRunState() {
    EntranceMgr::_isPlayCartoon = false;
    GameSelectMgr::_playTimes = 0;
    GameSelectMgr::_curLvArr.clear();
}

}  // namespace lh
