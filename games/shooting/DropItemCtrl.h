#pragma once
// An item dropped behind a flying ball: it removes itself after 2 s.
#include "platform/scene/Behaviour.h"

namespace lh {

class DropItemCtrl : public Behaviour {
protected:
    void Start() override;
};

}  // namespace lh
