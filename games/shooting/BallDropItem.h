#pragma once
// Items (stars, hearts) that a flying ball scatters behind it.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"

namespace lh {

class BallDropItem : public Behaviour {
public:
    std::vector<Prefab> _items;  // item templates (scene setting)

    // num times: an item at trans's current position, kicked by (k * 110, 330), k in -2 .. 1; then a
    // wait of 0.35 to 0.6 s. The routine ends with the ball.
    void StartDropItem(Transform* trans, int num);

private:
    Routine Drop(Transform* trans, int num);
};

}  // namespace lh
