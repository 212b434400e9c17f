#pragma once
// A rim close-up with four screws and the wrench: the wrench moves to each screw in turn; when the
// fourth is done the rim reports to the manager (new rim: victory; old rim: back to the stand).
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class RepairBasketballScrew;

class RepairBasketballBasketry : public Behaviour {
public:
    // Scene settings.
    bool isgoin = false;  // set on the new rim, whose screws go in
    std::vector<Ref<RepairBasketballScrew>> _screw;
    Ref<GameObject> _wrench;

    // Moves the wrench to the next screw, or ends the rim's step after the fourth.
    void Wrench();
    int screwindex() const { return _screwindex; }

protected:
    void Start() override { Wrench(); }

private:
    int _screwindex = 0;
};

}  // namespace lh
