#pragma once
// Removes a particle object once its effect has stopped playing or once it has left the camera's view.
#include "platform/Behaviour.h"

namespace lh {

class PsSelfDestroy : public Behaviour {
protected:
    void LateUpdate() override;
};

}  // namespace lh
