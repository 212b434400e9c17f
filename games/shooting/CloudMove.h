#pragma once
// A background cloud drifting right to left across the sky, again and again.
#include "platform/scene/Behaviour.h"

namespace lh {

class CloudMove : public Behaviour {
public:
    float DelayTime = 0;  // seconds before each pass
    float Duration = 20;  // seconds of the pass; redrawn after every pass

protected:
    void Start() override { Pass(); }

private:
    void Pass();
};

}  // namespace lh
