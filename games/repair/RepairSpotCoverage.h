#pragma once
// Shows the work of a sanding or painting tool: a touched spot's mark fades away and the finished
// surface (a picture over the board) shows more with every spot touched.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Collider2D;
class SpriteRenderer;

class RepairSpotCoverage : public Behaviour {
public:
    struct Spot {
        Ref<Collider2D> collider;  // gone once the tool touched the spot
        Ref<SpriteRenderer> mark;
        bool touched = false;
    };
    // Scene settings.
    std::vector<Spot> spots;
    Ref<SpriteRenderer> surface;  // alpha goes from 0 to 1 as the spots are touched
    float speed = 2;              // alpha a second

    int touched() const;

protected:
    void LateUpdate() override;
};

}  // namespace lh
