#pragma once
// The swish of a basket: played the first time a ball goes through it.
#include "platform/scene/Behaviour.h"

namespace lh {

class GoalAudioEffect : public Behaviour {
protected:
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool _isPlay = false;
};

}  // namespace lh
