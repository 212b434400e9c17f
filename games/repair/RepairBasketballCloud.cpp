/*
 * Drifts a cloud by elapsed time; from x 20.1 it jumps to -14.9, and likewise leftwards.
 */
#include "games/repair/RepairBasketballCloud.h"

#include "platform/base/Time.h"

namespace lh {

void RepairBasketballCloud::Update() {
    Vec3 p = transform()->position();
    p.x += speed * Time::deltaTime();
    if (p.x > 20) p.x -= 35;
    if (p.x < -20) p.x += 35;
    transform()->SetPosition(p);
}

}  // namespace lh
