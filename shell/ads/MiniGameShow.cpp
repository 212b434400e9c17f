/*
 * Applies the switch at once in Start and, if the start-up of UI_ShowAd is still running, a second
 * time from a coroutine that waits for it.
 */
#include "shell/ads/MiniGameShow.h"

#include "shell/ads/UI_ShowAd.h"

namespace lh {

void MiniGameShow::Start() {
    if (!miniGame) return;
    Apply();
    if (!UI_ShowAd::Instance()->StartUpFinished()) StartCoroutine(FollowStartUp());
}

void MiniGameShow::Apply() {
    if (GameObject* go = miniGame.get()) go->SetActive(UI_ShowAd::Instance()->isShowMiniGame);
}

Routine MiniGameShow::FollowStartUp() {
    co_await Until([] { return UI_ShowAd::Instance()->StartUpFinished(); });
    Apply();
}

}  // namespace lh
