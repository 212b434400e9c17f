/*
 * Polls the spots' colliders after each frame's updates and latches every one that has gone as
 * touched, then eases the surface's alpha towards the touched share.
 */
#include "games/repair/RepairSpotCoverage.h"

#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace lh {

int RepairSpotCoverage::touched() const {
    int n = 0;
    for (const Spot& s : spots) n += s.touched ? 1 : 0;
    return n;
}

void RepairSpotCoverage::LateUpdate() {
    for (Spot& s : spots) {
        if (s.touched || s.collider) continue;
        s.touched = true;
        // The tool fades its last spot in itself; the others fade away here.
        if (SpriteRenderer* mark = s.mark.get(); mark && !Tweens::IsTweening(mark))
            UiTweens::Fade(mark, 0, 0.3f);
    }
    SpriteRenderer* pic = surface.get();
    // With no spots the share below would be 0 / 0.
    if (!pic || spots.empty()) return;
    // With five spots, two touched give 0.4, reached from 0 in 0.2 s at speed 2.
    const float target = static_cast<float>(touched()) / static_cast<float>(spots.size());
    Color c = pic->color();
    c.a = mathf::MoveTowards(c.a, target, speed * Time::deltaTime());
    pic->SetColor(c);
}

}  // namespace lh
