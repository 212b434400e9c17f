#pragma once
// Moves a tool with the pointer while the tool is held (pressed on its collider and dragged).
#include "platform/scene/Behaviour.h"

namespace lh {

class RepairToolMover : public Behaviour {
protected:
    void OnMouseDrag() override;
};

}  // namespace lh
