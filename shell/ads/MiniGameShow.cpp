#include "shell/ads/MiniGameShow.h"

#include "shell/ads/UI_ShowAd.h"

namespace lh {

void MiniGameShow::Start() {
    if (GameObject* go = miniGame.get()) go->SetActive(UI_ShowAd::Instance()->isShowMiniGame);
}

}  // namespace lh
