#pragma once
// The new basket: carried by the finger until it meets its mount on the stand.
#include "platform/scene/Behaviour.h"

namespace lh {

class Collider2D;

class RepairBasketballBaskets : public Behaviour {
public:
    bool isactive() const { return _isactive; }

protected:
    void OnMouseDrag() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool _isactive = true;
};

}  // namespace lh
