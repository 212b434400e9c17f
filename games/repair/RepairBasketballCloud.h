#pragma once
// A cloud drifting across the sky at its own speed, wrapping round past either edge.
#include "platform/scene/Behaviour.h"

namespace lh {

class RepairBasketballCloud : public Behaviour {
public:
    float speed = 0.3f;  // scene setting: units per second (negative: to the left)

protected:
    void Update() override;
};

}  // namespace lh
