#pragma once
// Shows or hides a more-games entry of a later scene by the remote switch of UI_ShowAd. When the
// advert start-up has not settled the switch yet (a run that reached this scene before the remote file
// answered), the entry follows it once it has. Place it on an object that stays active (not on the
// entry itself: a hidden entry would stop its own routine).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace lh {

class MiniGameShow : public Behaviour {
public:
    // Scene setting.
    Ref<GameObject> miniGame;

protected:
    void Start() override;

private:
    void Apply();
    Routine FollowStartUp();
};

}  // namespace lh
