#pragma once
// A seesaw plank: a dynamic body held on its pivot. Every physics step puts it back on the pivot and
// takes away its sliding, so only turning is left; the turn is limited to a maximum tilt.
#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"

namespace lh {

class PFSeesawCtrl : public Behaviour {
public:
    // Scene settings.
    float MaxTilt = 30;  // degrees either way

    Vec2 pivot() const { return _pivot; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Vec2 _pivot;
};

}  // namespace lh
