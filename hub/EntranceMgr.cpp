/*
 * Switches on the entrance's screens by a static flag that outlives the scene, so leaving and
 * coming back skips the cartoon.
 */
#include "hub/EntranceMgr.h"

#include "core/AudioManager.h"

namespace lh {

void EntranceMgr::Awake() {
    if (_isPlayCartoon) {
        for (GameObject* screen : {_tgCanvas.get(), _xyCanvas.get(), _startCanvas.get()})
            if (screen) screen->SetActive(true);
        return;
    }
    if (_cartoonCanvas) _cartoonCanvas->SetActive(true);
    _isPlayCartoon = true;
}

void EntranceMgr::Start() {
    AudioManager::Instance()->PlayBGM("Bg1");
}

}  // namespace lh
