#pragma once
// Removes a particle object once its effect has stopped playing or once it has left the camera's view.
#include "platform/scene/Behaviour.h"

namespace lh {

// Copied with its object (particle templates carry it).
class PsSelfDestroy : public Cloneable<PsSelfDestroy, Behaviour> {
protected:
    void LateUpdate() override;
};

}  // namespace lh
