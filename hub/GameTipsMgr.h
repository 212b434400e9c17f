#pragma once
// The role that pops up to give a tip ("ShowRoleTip": key = the role's animation, values = the voice
// line and optionally the seconds it stays). Without seconds it stays as long as the line, and 3 s
// when there is no line or the named line does not exist.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class MessageEntity;

class GameTipsMgr : public Behaviour {
public:
    // Scene setting: the tip overlay (inactive while no tip shows) with the child "Role".
    Ref<GameObject> _goAll;

    static constexpr float kDefaultSeconds = 3;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnShowRoleTip(const MessageEntity* me);
    void HideAfter(float seconds);

    Ref<Armature> _bone;
};

}  // namespace lh
