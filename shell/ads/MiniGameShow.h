#pragma once
// Shows or hides a more-games entry of a later scene by the remote switch of UI_ShowAd.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace lh {

class MiniGameShow : public Behaviour {
public:
    // Scene setting.
    Ref<GameObject> miniGame;

protected:
    void Start() override;
};

}  // namespace lh
